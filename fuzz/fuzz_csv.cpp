// Arbitrary bytes as the batch calculator's spreadsheet: the reader hands over
// rows in increasing line order, what it reads writes out and reads back as the
// same cells, and the whole computation over the file ends with a status.

#include "cli/Csv.h"
#include "cli/Walls.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace brivanto;

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

struct Reading {
    std::vector<std::vector<std::string>> rows;
    cli::CsvFault fault = cli::CsvFault::None;
};

Reading readAll(std::string_view bytes) {
    std::istringstream in{std::string(bytes), std::ios::binary};
    cli::CsvReader reader(in);
    Reading reading;
    cli::CsvRow row;
    std::size_t lastLine = 0;
    while (reader.next(row)) {
        if (row.line <= lastLine)
            fail("rows out of line order");
        if (row.cells.empty())
            fail("a row without cells");
        lastLine = row.line;
        reading.rows.push_back(row.cells);
    }
    reading.fault = reader.fault();
    if (reading.fault == cli::CsvFault::ReadError)
        fail("read error on a string stream");
    return reading;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const Reading first = readAll(bytes);

    std::ostringstream written;
    for (const std::vector<std::string>& cells : first.rows)
        cli::writeRow(written, cells);
    const Reading again = readAll(written.str());
    if (again.fault != cli::CsvFault::None)
        fail("the written rows do not read back");
    if (again.rows != first.rows)
        fail("the written rows read back as other cells");

    std::istringstream in{std::string(bytes), std::ios::binary};
    std::ostringstream out, err;
    const int status = cli::computeWalls(in, "fuzz", out, err);
    if (status != 0 && status != 2)
        fail("unexpected status");
    return 0;
}
