#include "cli/MaterialsFile.h"

#include "cli/Messages.h"
#include "text/File.h"

namespace brivanto::cli {
namespace {

std::string problemText(const physics::MaterialsProblem& problem) {
    using Kind = physics::MaterialsProblemKind;
    switch (problem.kind) {
    case Kind::UnknownColumn:
        return "la colonna " + quoted(problem.cell) +
               " non è tra quelle del file dei materiali (lamda, densita, calore, mu, fonte) "
               "e non si legge";
    case Kind::DuplicateColumn:
        return "la colonna \"" + problem.cell + "\" compare due volte: vale la prima";
    case Kind::BadNumber:
        return "il valore di \"" + problem.cell +
               "\" non è un numero positivo o nullo: la cella resta vuota";
    case Kind::MissingName:
        return "una riga senza nome non si legge";
    case Kind::DuplicateName:
        return "il materiale " + quoted(problem.cell) + " c'è già in una riga precedente, che vale";
    }
    return {};
}

} // namespace

std::optional<std::vector<physics::Material>> loadMaterials(const std::string& path,
                                                            std::ostream& err) {
    const std::string where = printable(path) + ": ";
    std::error_code error;
    // Without waiting: a named pipe without a writer must not hang the run.
    std::optional<text::File> file = text::File::open(path, text::File::Wait::Never, error);
    if (!file) {
        err << where << "il file dei materiali non si apre: " << error.message() << "\n";
        return std::nullopt;
    }
    const std::optional<text::FileStatus> status = file->status(error);
    if (!status || status->kind != text::FileKind::Regular) {
        err << where << "il file dei materiali non è un file ordinario\n";
        return std::nullopt;
    }
    text::Contents contents = text::readWhole(*file, kMaxMaterialsBytes);
    switch (contents.end) {
    case text::Contents::End::Whole:
        break;
    case text::Contents::End::Failed:
        err << where << "errore di lettura del file dei materiali: " << contents.error.message()
            << "\n";
        return std::nullopt;
    case text::Contents::End::TooLarge:
        err << where << "il file dei materiali è più grande di "
            << kMaxMaterialsBytes / (1024 * 1024) << " MiB\n";
        return std::nullopt;
    case text::Contents::End::OutOfMemory:
        err << where << "memoria esaurita leggendo il file dei materiali\n";
        return std::nullopt;
    }
    std::optional<physics::MaterialsFile> parsed = physics::parseMaterials(contents.bytes);
    if (!parsed) {
        err << printable(path) << ":1: non è un file dei materiali: la prima riga deve "
            << "cominciare con la colonna \"nome\" (nome;lamda;densita;calore;mu;fonte)\n";
        return std::nullopt;
    }
    for (const physics::MaterialsProblem& problem : parsed->problems)
        err << printable(path) << ":" << problem.line << ": attenzione: " << problemText(problem)
            << "\n";
    return std::move(parsed->materials);
}

} // namespace brivanto::cli
