#pragma once
// The longest run of XML white space (space, tab, line feed, carriage return) in a part read in pieces. No
// markup a spreadsheet writes has megabytes of it in a row, while a part made of little else inflates to
// gigabytes from a few megabytes: watching the runs as the bytes come refuses such a part at its start.

#include <cstddef>

namespace embedded::ooxml {

class WhitespaceRun {
  public:
    // Takes the next piece of the part; returns the length of the run that ends at its last byte, or a
    // length above `limit` as soon as any run in the piece (with what came before it) passes it.
    std::size_t feed(const char* bytes, std::size_t size, std::size_t limit);

  private:
    std::size_t run_ = 0;  // white space at the end of what came so far
};

}  // namespace embedded::ooxml
