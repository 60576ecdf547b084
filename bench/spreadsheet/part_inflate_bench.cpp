// Inflating the voucher sheet's part of a generated workbook (100,000 and 1,000,000 lines): zlib in pieces,
// as a part of unknown size is read, ISA-L in pieces, as the program reads large parts, and libdeflate in one
// call into a buffer of the size the zip directory gives. MB/s of inflated XML; wall time, with the process's
// CPU time beside it.
#include <benchmark/benchmark.h>
#include <isa-l/igzip_lib.h>
#include <libdeflate.h>

#include <QTemporaryDir>
#include <map>
#include <string>
#include <vector>

#include "gen/voucher_workbook.h"
#include "largest_part.h"
#include "platform/spreadsheet/embedded/ooxml/package_io.h"

namespace {

using bench::RawPart;

// The deflated bytes of the voucher workbook's largest part, written once per run.
const RawPart& voucherPart(int rows) {
    static QTemporaryDir folder;
    static std::map<int, RawPart> parts;
    if (auto it = parts.find(rows); it != parts.end())
        return it->second;
    const QString path = folder.filePath(QStringLiteral("vouchers-%1.xlsx").arg(rows));
    QString error;
    if (!embedded::ooxml::saveWorkbook(*bench::makeVoucherWorkbook(rows), path,
                                       embedded::ooxml::FileFormat::Xlsx, &error))
        return parts[rows];
    return parts[rows] = bench::readLargestPart(path);
}

void zlibInPieces(benchmark::State& state) {
    const RawPart& part = voucherPart(static_cast<int>(state.range(0)));
    if (part.size == 0) {
        state.SkipWithError("could not write the workbook");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(bench::zlibInflateInPieces(part));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size));
}

void isalInPieces(benchmark::State& state) {
    const RawPart& part = voucherPart(static_cast<int>(state.range(0)));
    if (part.size == 0) {
        state.SkipWithError("could not write the workbook");
        return;
    }
    std::vector<char> piece(std::size_t{1} << 20);
    for (auto _ : state) {
        inflate_state stream;
        isal_inflate_init(&stream);
        stream.next_in = const_cast<std::uint8_t*>(part.compressed.data());
        stream.avail_in = static_cast<std::uint32_t>(part.compressed.size());
        std::uint32_t crc = 0;
        while (stream.block_state != ISAL_BLOCK_FINISH) {
            stream.next_out = reinterpret_cast<std::uint8_t*>(piece.data());
            stream.avail_out = static_cast<std::uint32_t>(piece.size());
            if (isal_inflate(&stream) != ISAL_DECOMP_OK) {
                state.SkipWithError("isa-l failed");
                return;
            }
            crc = libdeflate_crc32(crc, piece.data(), piece.size() - stream.avail_out);
        }
        benchmark::DoNotOptimize(crc);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size));
}

void libdeflateWhole(benchmark::State& state) {
    const RawPart& part = voucherPart(static_cast<int>(state.range(0)));
    if (part.size == 0) {
        state.SkipWithError("could not write the workbook");
        return;
    }
    libdeflate_decompressor* decompressor = libdeflate_alloc_decompressor();
    for (auto _ : state) {
        std::string out;
        out.resize(part.size);  // zero-filled, as a fresh buffer would be touched anyway
        std::size_t got = 0;
        const auto result = libdeflate_deflate_decompress(
            decompressor, part.compressed.data(), part.compressed.size(), out.data(), out.size(), &got);
        const std::uint32_t crc = libdeflate_crc32(0, out.data(), got);
        benchmark::DoNotOptimize(crc);
        if (result != LIBDEFLATE_SUCCESS) {
            state.SkipWithError("libdeflate failed");
            break;
        }
    }
    libdeflate_free_decompressor(decompressor);
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * part.size));
}

// Wall time as the time, and the CPU time of every thread of the process beside it.
void wallAndProcessCpu(benchmark::internal::Benchmark* benchmark) {
    benchmark->Arg(100000)
        ->Arg(1000000)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(5)
        ->MeasureProcessCPUTime()
        ->UseRealTime();
}

BENCHMARK(zlibInPieces)->Apply(wallAndProcessCpu);
BENCHMARK(isalInPieces)->Apply(wallAndProcessCpu);
BENCHMARK(libdeflateWhole)->Apply(wallAndProcessCpu);

}  // namespace

BENCHMARK_MAIN();
