#include "cli/CatalogueCheck.h"

#include "catalogue/Catalogue.h"

#include <cstdio>
#include <memory>

namespace brivanto::cli {

std::string malformedReason(std::string_view firstCharacter) {
    std::string what;
    if (firstCharacter == " ") {
        what = "uno spazio";
    } else if (firstCharacter == "\t") {
        what = "una tabulazione";
    } else if (firstCharacter.size() == 1 &&
               (static_cast<unsigned char>(firstCharacter[0]) < 0x20 ||
                firstCharacter[0] == 0x7F)) {
        char code[16];
        std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(firstCharacter[0]));
        what = std::string("il carattere di controllo ") + code;
    } else {
        what = "\"" + std::string(firstCharacter) + "\"";
    }
    return "riga non valida: comincia con " + what +
           " anziché con \"#\" (una voce è una riga \"#nome\" seguita dalla riga della "
           "conduttività)";
}

int checkCatalogue(std::istream& in, std::string_view name, std::ostream& out, std::ostream& err) {
    // The window's table, fresh as on its first opening; too big for the stack.
    auto table = std::make_unique<catalogue::Table>();
    bool malformed = false;
    const std::int16_t numVoci =
        catalogue::readCatalogue(&in, *table, [&](const catalogue::MalformedLine& line) {
            malformed = true;
            err << name << ':' << line.number << ": " << malformedReason(line.firstCharacter)
                << '\n';
        });
    for (const std::string& entry : catalogue::listEntries(*table, numVoci))
        out << entry << '\n';
    return malformed ? 1 : 0;
}

} // namespace brivanto::cli
