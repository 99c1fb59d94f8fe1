// SPDX-License-Identifier: GPL-3.0-or-later
#include "sheet/SheetPage.h"

#include "calc/Numbers.h"
#include "drawings/LayerKinds.h"
#include "drawings/Printed.h"
#include "drawings/SectionDrawing.h"
#include "drawings/Verdicts.h"
#include "physics/Reasons.h"
#include "sheet/SheetTexts.h"

#include <algorithm>
#include <array>
#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace brivanto::sheet {

namespace {

using drawings::kCentre;
using drawings::kGrey;
using drawings::kInk;
using drawings::kLeftMiddle;
using drawings::kRightMiddle;
using drawings::PageFont;
using drawings::printedHours;
using drawings::printedLoss;
using drawings::printedNumber;
using drawings::printedR;
using drawings::printedU;
using physics::Column;
using physics::Evaluation;

constexpr double kRowHeight = 5;
const QString kMissing = QStringLiteral("—");
const QColor kFail(170, 20, 20);

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A text of the row, or of the program's reasons, as a page shows it.
QString shown(std::string_view text, std::size_t characters = 400) {
    return qt(drawings::forPage(text, characters));
}

QString fixed(const std::optional<double>& value, int decimals) {
    return value ? qt(printedNumber(*value, decimals)) : kMissing;
}

// A number the user gave, as it was read.
QString given(const std::optional<double>& value) {
    return value ? qt(formatDouble(*value)) : kMissing;
}

QString reason(const physics::Shortfall& why) {
    return drawings::reasonText(why);
}

double heading(Page& page, double y, const QString& text) {
    page.text(kLeft, y, kWidth, 6, kLeftMiddle, text, page.fonts.heading);
    return y + 7;
}

const Evaluation& evaluationOf(const WallPage& wall) {
    return *wall.evaluation;
}

QString elementWord(const Evaluation& e) {
    return qt(std::string(physics::elementName(e.element)));
}

// "della parete", "della copertura", "del pavimento".
QString ofTheElement(const Evaluation& e) {
    switch (e.element) {
    case physics::Element::Roof:
        return QStringLiteral("della copertura");
    case physics::Element::Floor:
        return QStringLiteral("del pavimento");
    case physics::Element::Wall:
        break;
    }
    return QStringLiteral("della parete");
}

// A piece of a wall's content, painted from `top` down; returns where it ends.
using Piece = std::function<double(Page&, double top)>;

// U and its verdict, and the loss below them.
double headline(Page& page, double top, const WallPage& wall) {
    const Evaluation& e = evaluationOf(wall);
    double y = heading(page, top, QStringLiteral("Trasmittanza termica (EN ISO 6946)"));
    if (!e.transmittance) {
        page.text(kLeft + 2, y, kWidth - 2, 8, kLeftMiddle, QStringLiteral("U non calcolata"),
                  page.fonts.headline, kFail);
        y += 8;
        y += page.paragraph(
            kLeft + 2, y, kWidth - 2,
            QStringLiteral("La trasmittanza non si calcola: %1.").arg(drawings::wallProblems(e)),
            page.fonts.serif11);
        if (e.combined)
            y += page.paragraph(
                     kLeft + 2, y + 1, kWidth - 2,
                     QStringLiteral("Limite superiore R'T %1, limite inferiore R''T %2 "
                                    "m² K/W.")
                         .arg(qt(printedR(e.combined->upper)), qt(printedR(e.combined->lower))),
                     page.fonts.serif10) +
                 1;
        return y + 4;
    }
    const QString u = qt(printedU(*e.transmittance));
    page.text(kLeft + 2, y, 100, 8, kLeftMiddle, QStringLiteral("U = %1 W/(m² K)").arg(u),
              page.fonts.headline);
    const QColor colour = e.meetsLimit && !*e.meetsLimit ? kFail : kInk;
    const QString verdict = drawings::uVerdict(e);
    // Beside U when it fits there, else below it, whole.
    if (page.advance(verdict, page.fonts.serif11Bold) <= kWidth - 90) {
        page.text(kLeft + 90, y, kWidth - 90, 8, kRightMiddle, verdict, page.fonts.serif11Bold,
                  colour);
        y += 8.5;
    } else {
        y += 8.5;
        y += page.paragraph(kLeft + 2, y, kWidth - 2, verdict, page.fonts.serif11Bold, colour) + 1;
    }
    if (e.meetsLimit) {
        y += page.paragraph(kLeft + 2, y, kWidth - 2, drawings::limitLine(e), page.fonts.sans8,
                            kGrey);
        y += 1;
    }
    y += page.paragraph(kLeft + 2, y, kWidth - 2, drawings::lossLine(e), page.fonts.serif12);
    if (e.combined) {
        // Layers of two materials: the mean of the combined method's limits.
        y += page.paragraph(
            kLeft + 2, y, kWidth - 2,
            QStringLiteral("R totale = (R'T + R''T) / 2 = (%1 + %2) / 2 = %3 m² K/W: il metodo "
                           "combinato della EN ISO 6946 per gli strati di due materiali, con "
                           "l'errore relativo massimo del %4 %")
                .arg(qt(printedR(e.combined->upper)), qt(printedR(e.combined->lower)),
                     qt(printedR(*e.resistance)), qt(printedNumber(e.combined->error() * 100, 1))),
            page.fonts.serif10);
        return y + 2.5;
    }
    page.text(kLeft + 2, y, kWidth - 2, 5, kLeftMiddle,
              QStringLiteral("R totale = Rsi + strati + Rse = %1 m² K/W")
                  .arg(qt(printedR(*e.resistance))),
              page.fonts.serif10);
    return y + 6.5;
}

double section(Page& page, double top, const WallPage& wall) {
    const Evaluation& e = evaluationOf(wall);
    const double y = heading(page, top, QStringLiteral("Sezione ") + ofTheElement(e));
    return drawings::drawSection(page, kLeft, y, kWidth, e);
}

struct Column_ {
    double left, width;
    int flags;
};

// The layers from the inside out between the surface resistances, with the
// totals, the surface mass and the sources.
double layerTable(Page& page, double top, const WallPage& wall) {
    const Evaluation& e = evaluationOf(wall);
    const physics::ThermalWall* counted = e.wall ? &*e.wall : nullptr;
    double y = heading(page, top, QStringLiteral("Strati, dall'interno"));
    const Column_ columns[] = {{kLeft, 6, kCentre},
                               {kLeft + 7, 42, kLeftMiddle},
                               {kLeft + 50, 25, kLeftMiddle},
                               {kLeft + 75, 12, kRightMiddle},
                               {kLeft + 87, 14, kRightMiddle},
                               {kLeft + 101, 14, kRightMiddle},
                               {kLeft + 115, 13, kRightMiddle},
                               {kLeft + 128, 13, kRightMiddle},
                               {kLeft + 141, 13, kRightMiddle},
                               {kLeft + 154, 16, kRightMiddle}};
    const QString titles[] = {QStringLiteral("n."),          QStringLiteral("materiale"),
                              QStringLiteral("tipo"),        QStringLiteral("s (cm)"),
                              QStringLiteral("λ (W/(m K))"), QStringLiteral("R (m² K/W)"),
                              QStringLiteral("ρ (kg/m³)"),   QStringLiteral("c (J/(kg K))"),
                              QStringLiteral("μ"),           QStringLiteral("sd (m)")};
    for (int c = 0; c < 10; ++c)
        page.text(columns[c].left, y, columns[c].width, 5, columns[c].flags, titles[c],
                  page.fonts.sans7);
    y += 5;
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    const auto surfaceRow = [&](const QString& label, double value) {
        page.text(columns[1].left, y, 70, 4.5, kLeftMiddle, label, page.fonts.sans8, kGrey);
        page.text(columns[5].left, y, columns[5].width, 4.5, kRightMiddle, qt(printedR(value)),
                  page.fonts.sans8, kGrey);
        y += 4.5;
    };
    if (counted)
        surfaceRow(QStringLiteral("Rsi, resistenza superficiale interna"), counted->rsi);
    bool averaged = false;
    bool leftOut = false;
    QStringList bridged;                                  // layers of two materials
    std::vector<std::pair<QString, QStringList>> sources; // a source and its layers
    for (std::size_t k = 0; k < e.input.layers.size(); ++k) {
        const physics::LayerInput& layer = e.input.layers[k];
        const physics::LayerFacts& facts = e.layers[k];
        const bool inWall = counted && k < counted->layers.size();
        QString type = qt(drawings::typeName(layer));
        if (layer.emissivity)
            type += QStringLiteral(", ε %1 (EN ISO 6946, app. D)")
                        .arg(qt(printedNumber(*layer.emissivity, 2)));
        if (layer.openings)
            type +=
                QStringLiteral(", aperture %1 mm²/m").arg(qt(printedNumber(*layer.openings, 0)));
        if (layer.plaster)
            type += QStringLiteral(", fuori da Ms");
        QString r = kMissing;
        QString sd = kMissing;
        if (inWall) {
            const physics::ThermalLayer& thermal = counted->layers[k];
            // A layer of two materials gives each its own path's R.
            r = qt(printedR(thermal.paths ? thermal.paths->main : thermal.resistance));
            if (counted->averagedFrom && k >= *counted->averagedFrom) {
                r += QStringLiteral("*");
                averaged = true;
            }
            if (thermal.mu)
                sd = fixed(*thermal.mu * thermal.thickness, 3);
        } else if (counted) {
            r = QStringLiteral("esclusa");
            leftOut = true;
        }
        const QString name = layer.name.empty() ? kMissing : shown(layer.name, 120);
        // The name and the type wrap; the row is as tall as the taller.
        const double nameHeight =
            page.paragraph(columns[1].left, y + 0.5, columns[1].width, name, page.fonts.sans8);
        const double typeHeight =
            page.paragraph(columns[2].left, y + 0.5, columns[2].width, type, page.fonts.sans7);
        const double height = std::max({kRowHeight, nameHeight + 1, typeHeight + 1});
        const QString cells[] = {
            QString::number(k + 1),
            given(facts.centimetres),
            layer.lambda && layer.air == physics::AirLayer::None ? given(layer.lambda) : kMissing,
            r,
            given(layer.density),
            given(layer.specificHeat),
            inWall && counted->layers[k].mu && !layer.bridge ? given(counted->layers[k].mu)
                                                             : given(layer.mu),
            sd};
        const int at[] = {0, 3, 4, 5, 6, 7, 8, 9};
        for (int c = 0; c < 8; ++c)
            page.text(columns[at[c]].left, y, columns[at[c]].width, kRowHeight,
                      columns[at[c]].flags, cells[c],
                      c == 0 ? page.fonts.sans8Bold : page.fonts.sans8);
        if (!facts.source.empty()) {
            // A source is cited once, after every layer that takes from it.
            const QString source = shown(facts.source, 300);
            auto same = std::find_if(sources.begin(), sources.end(),
                                     [&](const auto& cited) { return cited.first == source; });
            if (same == sources.end())
                same = sources.insert(sources.end(), {source, {}});
            same->second << QString::number(k + 1);
        }
        y += height;
        if (layer.bridge) {
            // The second material, over its part of the area, with its path's R.
            bridged << QString::number(k + 1);
            const physics::BridgeInput& bridge = *layer.bridge;
            const physics::ThermalLayer* thermal = inWall ? &counted->layers[k] : nullptr;
            const QString second =
                QStringLiteral("con %1 per il %2 % della superficie")
                    .arg(bridge.name.empty() ? QStringLiteral("un secondo materiale")
                                             : shown(bridge.name, 80),
                         qt(printedNumber(bridge.fraction * 100, 1)));
            const double secondHeight =
                page.paragraph(columns[1].left + 3, y + 0.3,
                               columns[2].left + columns[2].width - columns[1].left - 3, second,
                               page.fonts.sans7, kGrey);
            const QString secondCells[] = {
                given(bridge.lambda),
                thermal && thermal->paths ? qt(printedR(thermal->paths->bridge)) : kMissing,
                given(bridge.density), given(bridge.specificHeat), given(bridge.mu)};
            const int secondAt[] = {4, 5, 6, 7, 8};
            for (int c = 0; c < 5; ++c)
                page.text(columns[secondAt[c]].left, y, columns[secondAt[c]].width, 4,
                          columns[secondAt[c]].flags, secondCells[c], page.fonts.sans7, kGrey);
            if (!facts.bridgeSource.empty()) {
                const QString source = shown(facts.bridgeSource, 300);
                auto same = std::find_if(sources.begin(), sources.end(),
                                         [&](const auto& cited) { return cited.first == source; });
                if (same == sources.end())
                    same = sources.insert(sources.end(), {source, {}});
                same->second << QString::number(k + 1) + QStringLiteral("b");
            }
            y += std::max(4.0, secondHeight + 0.6);
        }
        page.line(kLeft, y, kRight, y, 0.1);
    }
    if (counted)
        surfaceRow(QStringLiteral("Rse, resistenza superficiale esterna"), counted->rse);
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    page.text(columns[1].left, y, 70, 5.5, kLeftMiddle, QStringLiteral("Totale"),
              page.fonts.sans9Bold);
    page.text(columns[3].left, y, columns[3].width, 5.5, kRightMiddle,
              e.thickness ? fixed(physics::figureOf(e.thickness)
                                      ? std::optional(*physics::figureOf(e.thickness))
                                      : std::nullopt,
                                  1)
                          : kMissing,
              page.fonts.sans9Bold);
    page.text(columns[5].left, y, columns[5].width, 5.5, kRightMiddle,
              e.resistance ? qt(printedR(*e.resistance)) : kMissing, page.fonts.sans9Bold);
    y += 6;

    // The surface mass and what is left out of it.
    QStringList plasters;
    for (std::size_t k = 0; k < e.input.layers.size(); ++k)
        if (e.input.layers[k].plaster)
            plasters << QString::number(k + 1);
    QString mass;
    if (const double* ms = physics::figureOf(e.surfaceMass))
        mass = QStringLiteral("Massa superficiale Ms = %1 kg/m²").arg(qt(printedNumber(*ms, 0)));
    else if (const physics::Shortfall* why = physics::shortfallOf(e.surfaceMass))
        mass = QStringLiteral("Massa superficiale non calcolata: %1").arg(reason(*why));
    if (physics::figureOf(e.surfaceMass)) {
        if (!plasters.isEmpty())
            mass += (plasters.size() == 1 ? QStringLiteral(", senza l'intonaco (strato %1)")
                                          : QStringLiteral(", senza gli intonaci (strati %1)"))
                        .arg(plasters.join(QStringLiteral(", ")));
        mass += QStringLiteral(", come la definisce il DM 26/06/2015.");
    } else if (!mass.isEmpty()) {
        mass += QStringLiteral(".");
    }
    if (!mass.isEmpty())
        y += page.paragraph(kLeft, y, kWidth, mass, page.fonts.sans8);
    QStringList footnotes;
    if (averaged)
        footnotes << QStringLiteral("* Dalla camera debolmente ventilata verso l'esterno ogni "
                                    "resistenza, Rse compresa, è la media tra la parete con la "
                                    "camera non ventilata e la parete con la camera ventilata "
                                    "(EN ISO 6946, aperture di 1 000 mm² per metro).");
    if (leftOut)
        footnotes << QStringLiteral("La camera ventilata e gli strati verso l'esterno non contano; "
                                    "Rse vale Rsi (EN ISO 6946).");
    if (!bridged.isEmpty())
        footnotes << (bridged.size() == 1 ? QStringLiteral("Lo strato %1 è di due materiali")
                                          : QStringLiteral("Gli strati %1 sono di due materiali"))
                             .arg(bridged.join(QStringLiteral(", "))) +
                         QStringLiteral(": R è quella di ciascun percorso, e la resistenza "
                                        "totale la media dei limiti R'T e R''T (EN ISO 6946, "
                                        "metodo combinato). Le verifiche di condensa ed estive "
                                        "prendono lo strato omogeneo: conduttività e massa "
                                        "volumica pesate sulla superficie, calore specifico "
                                        "sulla massa, sd dei due percorsi in parallelo.");
    if (!sources.empty()) {
        QStringList cited;
        for (const auto& [source, layers] : sources)
            cited << layers.join(QStringLiteral(", ")) + QStringLiteral(". ") + source;
        footnotes << QStringLiteral("Fonti dei valori dal file dei materiali: ") +
                         cited.join(QStringLiteral("; ")) + QStringLiteral(".");
    }
    for (const QString& note : footnotes)
        y += page.paragraph(kLeft, y + 0.5, kWidth, note, page.fonts.sans7, kGrey) + 0.5;
    return y + 2;
}

// The moisture and summer checks, each with its criterion.
double checks(Page& page, double top, const WallPage& wall) {
    const Evaluation& e = evaluationOf(wall);
    double y = heading(page, top, QStringLiteral("Verifiche"));
    const auto line = [&](const QString& label, const QString& text) {
        if (text.isEmpty())
            return;
        page.text(kLeft + 2, y, 36, 4.6, kLeftMiddle, label, page.fonts.sans8Bold);
        y += std::max(
            4.6, page.paragraph(kLeft + 38, y + 0.3, kWidth - 38, text, page.fonts.sans8) + 0.8);
    };
    // A wall with a Glaser diagram has a page of its own for it.
    for (const drawings::CheckLine& check :
         drawings::checkLines(e, QStringLiteral("nella pagina della condensa")))
        line(check.label, check.text);
    return y + 2;
}

// What the page says of its texts, one piece each so that a long list flows on.
std::vector<QString> notesOf(const WallPage& wall) {
    const Evaluation& e = evaluationOf(wall);
    std::vector<QString> notes;
    for (const physics::Note& note : e.notes) {
        std::string text = physics::noteText(note);
        if (text[0] >= 'a' && text[0] <= 'z')
            text[0] = static_cast<char>(text[0] - 'a' + 'A');
        notes.push_back(shown(text) + QStringLiteral("."));
    }
    // The rule without surface resistances, as the batch tool writes it.
    const WallResult& window = e.window;
    if (window.details.loss)
        notes.push_back(
            QStringLiteral("Con la regola del programma senza resistenze superficiali "
                           "(colonne perdite, resistenza e trasmittanza): R %1 m² K/W, "
                           "1/R %2 W/(m² K), Q %3 W; non è la verifica delle norme.")
                .arg(qt(printedR(window.details.loss->resistance)),
                     window.transmittance ? qt(printedU(*window.transmittance)) : kMissing,
                     qt(printedLoss(window.details.loss->flow))));
    else
        notes.push_back(QStringLiteral("La regola del programma senza resistenze superficiali "
                                       "(colonne perdite, resistenza e trasmittanza) si ferma "
                                       "perché %1.")
                            .arg(qt(failureText(window.details.failure, e.windowTexts))));
    return notes;
}

std::vector<Piece> piecesOf(const WallPage& wall) {
    std::vector<Piece> pieces;
    pieces.push_back([&wall](Page& page, double top) { return headline(page, top, wall); });
    if (!evaluationOf(wall).input.layers.empty()) {
        pieces.push_back([&wall](Page& page, double top) { return section(page, top, wall); });
        pieces.push_back([&wall](Page& page, double top) { return layerTable(page, top, wall); });
    }
    if (evaluationOf(wall).wall)
        pieces.push_back([&wall](Page& page, double top) { return checks(page, top, wall); });
    // The last note goes with the signature, so that no page holds the
    // signature alone.
    const std::vector<QString> notes = notesOf(wall);
    for (std::size_t n = 0; n < notes.size(); ++n)
        pieces.push_back([text = notes[n], first = n == 0,
                          last = n + 1 == notes.size()](Page& page, double top) {
            double y = first ? heading(page, top, QStringLiteral("Note")) : top;
            y += page.paragraph(kLeft, y, kWidth, text, page.fonts.sans8, kGrey) + 1;
            return last ? paintSignature(page, y + 2) : y;
        });
    if (notes.empty())
        pieces.push_back([](Page& page, double top) { return paintSignature(page, top + 2); });
    return pieces;
}

// The page (from 0) each piece goes on: a piece that does not fit what is
// left of a page begins the next one.
std::vector<int> placePieces(Page& measuring, double bodyTop, const std::vector<Piece>& pieces) {
    std::vector<int> pages;
    int part = 0;
    double y = bodyTop;
    for (const Piece& piece : pieces) {
        const double height = piece(measuring, 0);
        if (y + height > kBodyEnd && y > bodyTop) {
            ++part;
            y = bodyTop;
        }
        pages.push_back(part);
        y += height;
    }
    return pages;
}

QString subtitle(const WallPage& wall, const PageFrame& frame) {
    const Evaluation& e = evaluationOf(wall);
    QString element = elementWord(e);
    element[0] = element[0].toUpper();
    return QStringLiteral("%1, flusso %2 · riga %3 di %4")
        .arg(element, qt(std::string(physics::flowName(e.flow))))
        .arg(wall.line)
        .arg(shown(frame.header->source, 120));
}

QString field(const std::string& text) {
    return shown(text, 200);
}

} // namespace

QString wallTitle(const WallPage& wall) {
    return qt(sheetTitle(wall.entry->text(Column::Nome), wall.line));
}

double paintFrame(Page& page, const PageFrame& frame, const QString& title,
                  const QString& subtitleText) {
    const SheetHeader& header = *frame.header;
    double y = 9;
    y += page.paragraph(kLeft, y, kWidth, title, page.fonts.title);
    y += page.paragraph(kLeft, y, kWidth, subtitleText, page.fonts.serif10, kGrey) + 1;
    // The fields the run gives, each wrapped in its column, two to a row; one
    // it leaves empty is left out, for the technician to fill in by hand.
    const std::pair<QString, QString> fields[] = {
        {QStringLiteral("Progetto"), field(header.project)},
        {QStringLiteral("Committente"), field(header.client)},
        {QStringLiteral("Località"), field(header.place)},
        {QStringLiteral("Tecnico"), field(header.technician)},
        {QStringLiteral("Data"), frame.date},
    };
    int slot = 0;
    double rowHeight = 0;
    for (const auto& [label, value] : fields) {
        if (value.isEmpty())
            continue;
        const double x = slot % 2 == 0 ? kLeft : kLeft + kWidth / 2 + 2;
        rowHeight = std::max(rowHeight, page.paragraph(x, y, kWidth / 2 - 2,
                                                       label + QStringLiteral(": ") + value,
                                                       page.fonts.sans8));
        if (slot % 2 == 1) {
            y += rowHeight + 0.5;
            rowHeight = 0;
        }
        ++slot;
    }
    y += rowHeight + 1.5;
    page.line(kLeft, y, kRight, y, 0.4, kInk);
    page.line(kLeft, kFooter, kRight, kFooter);
    page.text(
        kLeft, kFooter + 1, kWidth * 0.7, 5, kLeftMiddle,
        QStringLiteral("Brivanto %1 · %2").arg(QStringLiteral(BRIVANTO_VERSION_TEXT), frame.date),
        page.fonts.sans8, kGrey);
    page.text(kLeft + kWidth * 0.7, kFooter + 1, kWidth * 0.3, 5, kRightMiddle,
              QStringLiteral("Pagina %1 di %2").arg(frame.number).arg(frame.count),
              page.fonts.sans8, kGrey);
    return y + 3;
}

double paintSignature(Page& page, double top) {
    page.text(kLeft + kWidth / 2, top + 1, kWidth / 2, 5, kLeftMiddle,
              QStringLiteral("Il tecnico — timbro e firma"), page.fonts.serif11);
    page.line(kLeft + kWidth / 2, top + 17, kRight, top + 17, 0.3, kInk);
    return top + 18;
}

std::size_t summaryPages(std::size_t walls) {
    return std::max<std::size_t>(1, (walls + kSummaryRows - 1) / kSummaryRows);
}

namespace {

// A wall's verdicts on the list: "sì" where the check is met, "no" where not,
// "—" where it was not made, with what the summer requirement makes of it.
struct Verdicts {
    QString u, mould, surface, interstitial, summer;
};

QString yesNoCell(bool yes) {
    return yes ? QStringLiteral("sì") : QStringLiteral("no");
}

Verdicts verdictsOf(const Evaluation& e) {
    Verdicts v{kMissing, kMissing, kMissing, kMissing, kMissing};
    if (e.meetsLimit)
        v.u = yesNoCell(*e.meetsLimit);
    if (const physics::SurfaceCheck* s = physics::figureOf(e.checks.surface)) {
        v.mould = yesNoCell(s->mouldFree);
        v.surface = yesNoCell(!s->condensation);
    }
    if (const physics::MonthlyCheck* m = physics::figureOf(e.checks.monthly)) {
        switch (m->verdict) {
        case physics::MonthlyVerdict::None:
            v.interstitial = QStringLiteral("nessuna");
            break;
        case physics::MonthlyVerdict::Evaporates:
            v.interstitial = e.checks.admissible && m->largest > *e.checks.admissible
                                 ? QStringLiteral("eccessiva")
                                 : QStringLiteral("evapora");
            break;
        case physics::MonthlyVerdict::Accumulates:
            v.interstitial = QStringLiteral("accumula");
            break;
        }
    } else if (const physics::Glaser* g = physics::figureOf(e.checks.glaser)) {
        v.interstitial = g->planes.empty() ? QStringLiteral("nessuna")
                                           : qt(printedNumber(physics::gramsPerDay(g->rate), 2)) +
                                                 QStringLiteral(" g/g");
    }
    switch (e.summer.state) {
    case physics::SummerCheck::State::Met:
        v.summer = QStringLiteral("sì");
        break;
    case physics::SummerCheck::State::NotMet:
        v.summer = QStringLiteral("no");
        break;
    case physics::SummerCheck::State::NotApplicable:
        v.summer = QStringLiteral("n.a.");
        break;
    case physics::SummerCheck::State::NotEvaluated:
        v.summer = e.wall ? QStringLiteral("n.v.") : kMissing;
        break;
    }
    return v;
}

} // namespace

void paintSummaryPage(Page& page, const PageFrame& frame, std::span<const WallPage> walls,
                      std::size_t first) {
    const double top =
        paintFrame(page, frame, QStringLiteral("Elenco degli elementi"),
                   (walls.size() == 1 ? QStringLiteral("Un elemento da %1")
                                      : QStringLiteral("%1 elementi da %2").arg(walls.size()))
                       .arg(shown(frame.header->source, 120)));
    struct ListColumn {
        double left, width;
        int flags;
        QString title;
    };
    const ListColumn columns[] = {{kLeft, 7, kCentre, QStringLiteral("n.")},
                                  {kLeft + 8, 47, kLeftMiddle, QStringLiteral("elemento")},
                                  {kLeft + 56, 18, kLeftMiddle, QStringLiteral("tipo")},
                                  {kLeft + 74, 14, kRightMiddle, QStringLiteral("U")},
                                  {kLeft + 88, 14, kRightMiddle, QStringLiteral("U limite")},
                                  {kLeft + 103, 11, kCentre, QStringLiteral("U ≤ lim.")},
                                  {kLeft + 114, 11, kCentre, QStringLiteral("muffa")},
                                  {kLeft + 125, 13, kCentre, QStringLiteral("cond. sup.")},
                                  {kLeft + 138, 19, kCentre, QStringLiteral("cond. interst.")},
                                  {kLeft + 157, 13, kCentre, QStringLiteral("estate")}};
    double y = top + 1;
    for (const ListColumn& column : columns)
        page.text(column.left, y, column.width, 6, column.flags, column.title, page.fonts.sans7);
    y += 6;
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    const std::size_t last = std::min(walls.size(), first + kSummaryRows);
    for (std::size_t k = first; k < last; ++k) {
        const WallPage& wall = walls[k];
        const Evaluation& e = evaluationOf(wall);
        const Verdicts v = verdictsOf(e);
        // With thermal bridges, the mean U that the verdict compares.
        const double* mean = physics::figureOf(e.meanTransmittance);
        const QString u = mean              ? qt(printedU(*mean)) + QStringLiteral("*")
                          : e.transmittance ? qt(printedU(*e.transmittance))
                                            : kMissing;
        const QString cells[] = {
            QString::number(k + 1),
            wallTitle(wall),
            elementWord(e),
            u,
            physics::figureOf(e.limit) ? qt(printedU(*physics::figureOf(e.limit))) : kMissing,
            v.u,
            v.mould,
            v.surface,
            v.interstitial,
            v.summer};
        const double height = std::max(6.5, page.paragraph(columns[1].left, y + 1, columns[1].width,
                                                           cells[1], page.fonts.sans8Bold) +
                                                2);
        for (int c = 0; c < 10; ++c)
            if (c != 1)
                page.text(columns[c].left, y, columns[c].width, 6.5, columns[c].flags, cells[c],
                          c == 5 && v.u == QStringLiteral("no") ? page.fonts.sans8Bold
                                                                : page.fonts.sans8,
                          cells[c] == QStringLiteral("no") ? kFail : kInk);
        y += height;
        page.line(kLeft, y, kRight, y, 0.1);
    }
    if (last == walls.size()) {
        y += 2;
        y += page.paragraph(
            kLeft, y, kWidth,
            QStringLiteral("U con le resistenze superficiali (EN ISO 6946), in W/(m² K), "
                           "arrotondata a tre decimali (con l'asterisco la U media con i ponti "
                           "termici dati, U + Σψl / A); la verifica confronta la U non "
                           "arrotondata con il limite del DM 26/06/2015 per l'elemento, che "
                           "comprende i ponti termici. Muffa e condensa superficiale alla "
                           "superficie interna (EN ISO 13788, Rsi 0,25); condensa interstiziale: "
                           "il bilancio mensile con il file del clima, altrimenti la quantità in "
                           "g/m² al giorno alle condizioni della riga; estate: il requisito del "
                           "DM 26/06/2015. «sì» verificata, «no» non verificata, «n.a.» il "
                           "requisito non si applica, «n.v.» non valutato, «—» non calcolata; "
                           "le pagine di ciascun elemento dicono perché."),
            page.fonts.sans7, kGrey);
        if (y + 24 <= kBodyEnd)
            paintSignature(page, y + 2);
    }
}

namespace {

// Where a wall's pages begin their bodies, the lower of the first page's and a
// following one's, and the page of each piece.
struct WallLayout {
    double bodyTop = 0;
    std::vector<int> pages;
};

WallLayout layOut(Page& measuring, const SheetHeader& header, const WallPage& wall,
                  const std::vector<Piece>& pieces) {
    const PageFrame frame{&header, QStringLiteral("00/00/0000"), 1, 1};
    WallLayout layout;
    layout.bodyTop =
        std::max(paintFrame(measuring, frame, wallTitle(wall), subtitle(wall, frame)),
                 paintFrame(measuring, frame, wallTitle(wall) + QStringLiteral(" (segue)"),
                            subtitle(wall, frame)));
    layout.pages = placePieces(measuring, layout.bodyTop, pieces);
    return layout;
}

} // namespace

int wallPages(QPaintDevice* device, const PageFonts& fonts, const SheetHeader& header,
              const WallPage& wall) {
    Page measuring(device, fonts);
    const WallLayout layout = layOut(measuring, header, wall, piecesOf(wall));
    return layout.pages.empty() ? 1 : layout.pages.back() + 1;
}

void paintWallPage(Page& page, const PageFrame& frame, const WallPage& wall, int part) {
    Page measuring(page.painter().device(), page.fonts);
    const std::vector<Piece> pieces = piecesOf(wall);
    const WallLayout layout = layOut(measuring, *frame.header, wall, pieces);
    paintFrame(page, frame,
               part > 0 ? wallTitle(wall) + QStringLiteral(" (segue)") : wallTitle(wall),
               subtitle(wall, frame));
    double y = layout.bodyTop;
    for (std::size_t p = 0; p < pieces.size(); ++p)
        if (layout.pages[p] == part)
            y = pieces[p](page, y);
}

void paintNoWallPage(Page& page, const PageFrame& frame) {
    const double top = paintFrame(page, frame, QStringLiteral("Nessun elemento"),
                                  shown(frame.header->source, 120));
    page.paragraph(kLeft, top + 2, kWidth,
                   QStringLiteral("Il file ha l'intestazione ma nessuna riga di pareti."),
                   page.fonts.serif12);
}

} // namespace brivanto::sheet
