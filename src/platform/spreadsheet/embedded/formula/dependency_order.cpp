#include "platform/spreadsheet/embedded/formula/dependency_order.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

namespace embedded::formula {
namespace {

// Formula positions sorted by sheet, column and row, to find the formulas inside a range quickly.
class FormulaIndex {
  public:
    explicit FormulaIndex(std::span<const CellPosition> positions) {
        entries_.reserve(positions.size());
        for (std::size_t i = 0; i < positions.size(); ++i)
            entries_.push_back(
                {positions[i].sheet, positions[i].column, positions[i].row, static_cast<int>(i)});
        std::sort(entries_.begin(), entries_.end());
    }

    template <typename F>
    void forEachInside(const Precedent& precedent, F&& visit) const {
        const auto& range = precedent.range;
        auto it = seek(entries_.begin(), precedent.sheet, range.firstColumn, range.firstRow);
        while (it != entries_.end() && it->sheet == precedent.sheet && it->column <= range.lastColumn) {
            if (it->row < range.firstRow) {
                it = seek(it, precedent.sheet, it->column, range.firstRow);
            } else if (it->row > range.lastRow) {
                it = seek(it, precedent.sheet, it->column + 1, range.firstRow);
            } else {
                visit(it->formula);
                ++it;
            }
        }
    }

  private:
    struct Entry {
        int sheet, column, row, formula;
        friend auto operator<=>(const Entry&, const Entry&) = default;
    };
    using Iterator = std::vector<Entry>::const_iterator;

    Iterator seek(Iterator from, int sheet, int column, int row) const {
        return std::lower_bound(from, entries_.end(), Entry{sheet, column, row, -1});
    }

    std::vector<Entry> entries_;
};

struct RangeKey {
    int sheet, firstRow, firstColumn, lastRow, lastColumn;
    friend bool operator==(const RangeKey&, const RangeKey&) = default;
};

struct RangeKeyHash {
    std::size_t operator()(const RangeKey& k) const {
        std::uint64_t h = static_cast<std::uint32_t>(k.sheet);
        for (int part : {k.firstRow, k.firstColumn, k.lastRow, k.lastColumn})
            h = (h ^ static_cast<std::uint32_t>(part)) * 0x100000001b3ULL;
        return static_cast<std::size_t>(h);
    }
};

// Edges from each node to the nodes it reads. Nodes are the formulas, then one node per distinct
// multi-cell range holding formulas, so that a column total read by many formulas is linked once.
struct Graph {
    std::vector<int> edgeBegin;  // edges of node n: targets[edgeBegin[n] .. edgeBegin[n + 1])
    std::vector<int> targets;
    int nodeCount() const { return static_cast<int>(edgeBegin.size()) - 1; }
};

Graph buildGraph(std::span<const CellPosition> positions,
                 std::span<const std::vector<Precedent>> precedents) {
    const FormulaIndex index(positions);
    const int formulaCount = static_cast<int>(positions.size());
    std::vector<std::pair<int, int>> edges;
    std::unordered_map<RangeKey, int, RangeKeyHash> rangeNodes;  // -1: no formula inside
    int nodeCount = formulaCount;
    for (int formula = 0; formula < formulaCount; ++formula) {
        for (const Precedent& precedent : precedents[static_cast<std::size_t>(formula)]) {
            const auto& r = precedent.range;
            if (r.rows() == 1 && r.columns() == 1) {
                index.forEachInside(precedent, [&](int read) { edges.emplace_back(formula, read); });
                continue;
            }
            const auto [found, added] = rangeNodes.try_emplace(
                {precedent.sheet, r.firstRow, r.firstColumn, r.lastRow, r.lastColumn}, -1);
            if (added) {
                const int node = nodeCount;
                const std::size_t edgesBefore = edges.size();
                index.forEachInside(precedent, [&](int read) { edges.emplace_back(node, read); });
                if (edges.size() > edgesBefore) {
                    found->second = node;
                    ++nodeCount;
                }
            }
            if (found->second >= 0)
                edges.emplace_back(formula, found->second);
        }
    }
    Graph graph;
    graph.edgeBegin.assign(static_cast<std::size_t>(nodeCount) + 1, 0);
    for (const auto& edge : edges)
        ++graph.edgeBegin[static_cast<std::size_t>(edge.first) + 1];
    for (std::size_t n = 1; n < graph.edgeBegin.size(); ++n)
        graph.edgeBegin[n] += graph.edgeBegin[n - 1];
    graph.targets.resize(edges.size());
    std::vector<int> fill(graph.edgeBegin.begin(), graph.edgeBegin.end() - 1);
    for (const auto& edge : edges)
        graph.targets[static_cast<std::size_t>(fill[edge.first]++)] = edge.second;
    return graph;
}

bool readsItself(const Graph& graph, int node) {
    const auto first = graph.targets.begin() + graph.edgeBegin[node];
    const auto last = graph.targets.begin() + graph.edgeBegin[node + 1];
    return std::find(first, last, node) != last;
}

}  // namespace

void forEachCalculationStep(std::span<const CellPosition> positions,
                            std::span<const std::vector<Precedent>> precedents,
                            const std::function<void(std::span<const int> formulas, bool circular)>& step) {
    const Graph graph = buildGraph(positions, precedents);
    const int formulaCount = static_cast<int>(positions.size());
    const auto nodeCount = static_cast<std::size_t>(graph.nodeCount());

    // Tarjan's strongly connected components: each component is complete only after every component it
    // reads, which is exactly the calculation order.
    constexpr int kUnvisited = -1;
    std::vector<int> order(nodeCount, kUnvisited), lowest(nodeCount, 0);
    std::vector<char> onStack(nodeCount, 0);
    std::vector<int> componentStack;
    struct Frame {
        int node;
        int nextEdge;
    };
    std::vector<Frame> calls;
    std::vector<int> group;
    int counter = 0;

    const auto visit = [&](int node) {
        order[node] = lowest[node] = counter++;
        componentStack.push_back(node);
        onStack[node] = 1;
        calls.push_back({node, graph.edgeBegin[node]});
    };

    for (int root = 0; root < formulaCount; ++root) {
        if (order[root] != kUnvisited)
            continue;
        visit(root);
        while (!calls.empty()) {
            const int node = calls.back().node;
            if (calls.back().nextEdge < graph.edgeBegin[node + 1]) {
                const int next = graph.targets[static_cast<std::size_t>(calls.back().nextEdge++)];
                if (order[next] == kUnvisited) {
                    visit(next);
                } else if (onStack[next]) {
                    lowest[node] = std::min(lowest[node], order[next]);
                }
                continue;
            }
            calls.pop_back();
            if (!calls.empty())
                lowest[calls.back().node] = std::min(lowest[calls.back().node], lowest[node]);
            if (lowest[node] != order[node])
                continue;

            group.clear();
            std::size_t members = 0;
            int member;
            do {
                member = componentStack.back();
                componentStack.pop_back();
                onStack[member] = 0;
                ++members;
                if (member < formulaCount)
                    group.push_back(member);
            } while (member != node);
            if (group.empty())
                continue;
            const bool circular = members > 1 || readsItself(graph, node);
            step(group, circular);
        }
    }
}

}  // namespace embedded::formula
