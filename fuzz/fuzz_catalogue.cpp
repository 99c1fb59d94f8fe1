// Arbitrary bytes as "Materiali.txt": the reading never lists more than 1000
// rows, never writes slot 0, shows at most one message per line, and hands over
// only valid UTF-8. The same bytes read line by line in small chunks give the
// lines that the whole text splits into, whether runs of empty lines are taken
// one by one or at once.

#include "catalogue/Catalogue.h"
#include "catalogue/TextDecoding.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <string_view>

using namespace brivanto;

namespace {

void fail(const char* what) {
    std::fprintf(stderr, "%s\n", what);
    std::abort();
}

// However lines are ended, each line end holds a CR or a LF byte.
std::size_t lineBound(std::string_view bytes) {
    return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(),
                                                  [](char c) { return c == '\r' || c == '\n'; })) +
           1;
}

void checkReading(std::string_view bytes) {
    std::istringstream in{std::string(bytes), std::ios::binary};
    catalogue::Table table;
    std::size_t messages = 0;
    const std::int16_t passes = catalogue::readCatalogue(&in, table, [&] { ++messages; });
    const std::vector<std::string> rows = catalogue::listEntries(table, passes);

    if (passes < 0)
        fail("negative pass count");
    if (rows.size() > 1000)
        fail("more than 1000 rows");
    if (!table.NomiMateriali[0].empty() || !table.LambdaMateriali[0].empty())
        fail("slot 0 written");
    if (messages > lineBound(bytes) || messages > static_cast<std::size_t>(passes))
        fail("more messages than lines");
    for (const std::string& row : rows)
        if (!text::isValidUtf8(row))
            fail("a row is not valid UTF-8");
}

void checkStreamedLines(std::string_view bytes) {
    if (bytes.empty())
        return;
    const std::size_t chunk = static_cast<unsigned char>(bytes.front()) % 64 + 1;
    bytes.remove_prefix(1);
    const std::vector<std::string> whole = text::splitLines(text::toUtf8(bytes));

    std::istringstream in{std::string(bytes), std::ios::binary};
    text::LineReader reader(in, chunk);
    std::vector<std::string> streamed;
    std::string line;
    while (!reader.atEnd() && reader.readLine(line))
        streamed.push_back(line);
    if (reader.failed())
        fail("read error on a string stream");
    if (streamed != whole)
        fail("streamed lines differ from the whole text's");

    // Again, taking runs of empty lines at once, a few at a time.
    std::istringstream again{std::string(bytes), std::ios::binary};
    text::LineReader skipping(again, chunk);
    std::vector<std::string> skipped;
    for (;;) {
        if (const std::size_t empty = skipping.skipEmptyLines(chunk % 5 + 1)) {
            skipped.insert(skipped.end(), empty, std::string());
            continue;
        }
        if (skipping.atEnd() || !skipping.readLine(line))
            break;
        skipped.push_back(line);
    }
    if (skipped != whole)
        fail("lines read with runs of empty lines taken at once differ");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    checkReading(bytes);
    checkStreamedLines(bytes);
    return 0;
}
