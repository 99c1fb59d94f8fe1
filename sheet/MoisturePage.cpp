// SPDX-License-Identifier: GPL-3.0-or-later
// A wall's second page: the Glaser diagram of EN ISO 13788 at the row's
// conditions, its pressures plane by plane, and the months of the yearly
// balance.

#include "physics/MonthlyClimate.h"
#include "sheet/SheetPage.h"
#include "sheet/SheetTexts.h"

#include <QPainterPath>
#include <QPen>

#include <algorithm>
#include <cmath>
#include <variant>

namespace brivanto::sheet {
namespace {

const QColor kSaturation(30, 30, 30);
const QColor kVapour(20, 90, 200);
const QColor kCondensation(200, 30, 30);

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QString number(double value, int decimals) {
    return qt(printedNumber(value, decimals));
}

const physics::Glaser* glaserOf(const WallPage& wall) {
    return wall.checks && wall.checks->glaser ? std::get_if<physics::Glaser>(&*wall.checks->glaser)
                                              : nullptr;
}

const physics::MonthlyCheck* monthlyOf(const WallPage& wall) {
    return wall.checks && wall.checks->monthly
               ? std::get_if<physics::MonthlyCheck>(&*wall.checks->monthly)
               : nullptr;
}

// A step of 1, 2 or 5 times a power of ten that cuts `span` in at most `parts`.
double tickStep(double span, int parts) {
    const double raw = span / parts;
    const double decade = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double step : {1.0, 2.0, 5.0, 10.0})
        if (step * decade >= raw)
            return step * decade;
    return 10 * decade;
}

// Saturation and vapour pressure against the Sd from the inner surface, the
// layers between their planes, the condensation planes marked. Returns where
// it ends.
double paintDiagram(Page& page, double top, const WallPage& wall, const physics::Glaser& glaser) {
    const std::size_t planes = glaser.sd.size();
    const double left = kLeft + 16;
    const double width = kWidth - 18;
    const double plotTop = top + 10;
    const double height = 78;
    const double bottom = plotTop + height;
    const double sdTotal = planes ? glaser.sd.back() : 0;
    double high = std::max(glaser.pressureI, glaser.pressureE);
    for (const double p : glaser.saturation)
        high = std::max(high, p);
    for (const double p : glaser.pressure)
        high = std::max(high, p);
    if (!(sdTotal > 0) || !(high > 0) || planes < 2)
        return top;
    const double step = tickStep(high, 6);
    high = std::ceil(high * 1.05 / step) * step;
    const auto x = [&](double sd) { return left + sd / sdTotal * width; };
    const auto y = [&](double pressure) { return bottom - pressure / high * height; };

    // The layers between their planes, numbered at the top and named below.
    const physics::Assessment* standards = wall.standards;
    for (std::size_t k = 0; k + 1 < planes; ++k) {
        const double from = x(glaser.sd[k]);
        const double to = x(glaser.sd[k + 1]);
        if (k % 2 == 1)
            page.box(from, plotTop, to - from, height, QColor(244, 244, 244), 0);
        page.text(from, plotTop - 5, std::max(to - from, 3.0), 4.5, kCentre, QString::number(k + 1),
                  page.fonts.sans8Bold);
    }
    for (std::size_t k = 0; k < planes; ++k)
        page.line(x(glaser.sd[k]), plotTop, x(glaser.sd[k]), bottom, 0.15, kGrey);
    // Pressure ticks.
    for (double p = 0; p <= high + step / 2; p += step) {
        page.line(left - 1, y(p), left + width, y(p), 0.1, QColor(200, 200, 200), Qt::DotLine);
        page.text(kLeft, y(p) - 2, 14.5, 4, kRightMiddle, number(p, 0), page.fonts.sans7);
    }
    page.line(left, plotTop, left, bottom, 0.3, kInk);
    page.line(left, bottom, left + width, bottom, 0.3, kInk);
    page.text(kLeft - 2, plotTop - 9, 40, 4, kLeftMiddle, QStringLiteral("pressione (Pa)"),
              page.fonts.sans7, kGrey);
    // The planes' Sd under the axis, each where it falls, crowded ones left out.
    double lastLabel = -100;
    for (std::size_t k = 0; k < planes; ++k) {
        const double at = x(glaser.sd[k]);
        if (k + 1 < planes && (at - lastLabel < 11 || x(sdTotal) - at < 11))
            continue;
        page.text(at - 8, bottom + 0.5, 16, 4, kCentre, number(glaser.sd[k], 2), page.fonts.sans7);
        lastLabel = at;
    }
    page.text(left, bottom + 4.5, width, 4, kCentre,
              QStringLiteral("Sd cumulato dalla superficie interna (m)"), page.fonts.sans7, kGrey);

    QPainterPath saturation(page.point(x(glaser.sd[0]), y(glaser.saturation[0])));
    QPainterPath vapour(page.point(x(glaser.sd[0]), y(glaser.pressure[0])));
    for (std::size_t k = 1; k < planes; ++k) {
        saturation.lineTo(page.point(x(glaser.sd[k]), y(glaser.saturation[k])));
        vapour.lineTo(page.point(x(glaser.sd[k]), y(glaser.pressure[k])));
    }
    QPen pen(kSaturation);
    pen.setWidthF(0.5 * page.unit());
    page.painter().setPen(pen);
    page.painter().drawPath(saturation);
    pen.setColor(kVapour);
    pen.setStyle(Qt::DashLine);
    page.painter().setPen(pen);
    page.painter().drawPath(vapour);
    for (const physics::CondensationPlane& plane : glaser.planes) {
        const double cx = x(glaser.sd[plane.plane]);
        const double cy = y(glaser.pressure[plane.plane]);
        QPen ring(kCondensation);
        ring.setWidthF(0.5 * page.unit());
        page.painter().setPen(ring);
        page.painter().drawEllipse(page.point(cx, cy), 1.6 * page.unit(), 1.6 * page.unit());
        page.text(cx + 2, cy - 6.5, 30, 4, kLeftMiddle, QStringLiteral("condensa"),
                  page.fonts.sans7, kCondensation);
    }

    // The legend and the layers' names.
    double ly = bottom + 9;
    page.line(left, ly + 2, left + 6, ly + 2, 0.5, kSaturation);
    page.text(left + 7, ly, 60, 4, kLeftMiddle, QStringLiteral("pressione di saturazione"),
              page.fonts.sans7);
    page.line(left + 50, ly + 2, left + 56, ly + 2, 0.5, kVapour, Qt::DashLine);
    page.text(left + 57, ly, 60, 4, kLeftMiddle, QStringLiteral("pressione del vapore"),
              page.fonts.sans7);
    ly += 4.5;
    QStringList names;
    for (std::size_t k = 0; k + 1 < planes; ++k) {
        const std::string name = standards && k < standards->input.layers.size()
                                     ? standards->input.layers[k].name
                                     : std::string();
        names << QString::number(k + 1) + QStringLiteral(". ") +
                     (name.empty() ? QStringLiteral("strato") : qt(forPage(name, 40)));
    }
    page.paragraph(left, ly, width, 8, names.join(QStringLiteral("   ")), page.fonts.sans7, kGrey);
    return ly + 8;
}

// The planes' temperatures and pressures. Returns where the table ends.
double paintPlanes(Page& page, double top, const physics::Glaser& glaser) {
    const double columns[] = {kLeft, kLeft + 45, kLeft + 75, kLeft + 105, kLeft + 135};
    const QString titles[] = {QStringLiteral("piano"), QStringLiteral("θ (°C)"),
                              QStringLiteral("Sd (m)"), QStringLiteral("ps (Pa)"),
                              QStringLiteral("p (Pa)")};
    double y = top;
    for (int c = 0; c < 5; ++c)
        page.text(columns[c], y, c == 0 ? 44 : 30, 4.5, c == 0 ? kLeftMiddle : kRightMiddle,
                  titles[c], page.fonts.sans8Bold);
    y += 4.5;
    page.line(kLeft, y, kLeft + 165, y, 0.3, kInk);
    const std::size_t planes = glaser.sd.size();
    for (std::size_t k = 0; k < planes; ++k) {
        QString name = k == 0            ? QStringLiteral("superficie interna")
                       : k + 1 == planes ? QStringLiteral("superficie esterna")
                                         : QStringLiteral("tra %1 e %2").arg(k).arg(k + 1);
        const bool wet =
            std::any_of(glaser.planes.begin(), glaser.planes.end(),
                        [&](const physics::CondensationPlane& p) { return p.plane == k; });
        if (wet)
            name += QStringLiteral(" (condensa)");
        const QString cells[] = {name, number(glaser.temperature[k], 1), number(glaser.sd[k], 3),
                                 number(glaser.saturation[k], 0), number(glaser.pressure[k], 0)};
        for (int c = 0; c < 5; ++c)
            page.text(columns[c], y, c == 0 ? 44 : 30, 4.2, c == 0 ? kLeftMiddle : kRightMiddle,
                      cells[c], wet ? page.fonts.sans8Bold : page.fonts.sans8);
        y += 4.2;
    }
    return y + 2;
}

const char* const kMonths[] = {"gennaio",   "febbraio", "marzo",    "aprile",
                               "maggio",    "giugno",   "luglio",   "agosto",
                               "settembre", "ottobre",  "novembre", "dicembre"};

// The months from the one the count starts with.
double paintMonths(Page& page, double top, const WallPage& wall,
                   const physics::MonthlyCheck& check) {
    const physics::CheckFigures& checks = *wall.checks;
    page.text(kLeft, top, kWidth, 6, kLeftMiddle,
              QStringLiteral("Bilancio mensile (EN ISO 13788), dal mese di inizio"),
              page.fonts.heading);
    const double columns[] = {kLeft,      kLeft + 24,  kLeft + 44,  kLeft + 64,
                              kLeft + 84, kLeft + 106, kLeft + 128, kLeft + 150};
    const QString titles[] = {QStringLiteral("mese"),           QStringLiteral("te (°C)"),
                              QStringLiteral("UR e (%)"),       QStringLiteral("ti (°C)"),
                              QStringLiteral("UR i (%)"),       QStringLiteral("condensa (g/m²)"),
                              QStringLiteral("evapora (g/m²)"), QStringLiteral("accumulo (g/m²)")};
    double y = top + 7;
    for (int c = 0; c < 8; ++c)
        page.text(columns[c], y, c == 0 ? 23 : 20, 4.5, c == 0 ? kLeftMiddle : kRightMiddle,
                  titles[c], page.fonts.sans7);
    y += 4.5;
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    const auto rowOf = [&](int month, double condensed, double dried, double held) {
        const std::size_t m = std::size_t(month - 1) % 12;
        QStringList cells{QString::fromUtf8(kMonths[m])};
        if (checks.months) {
            const physics::Conditions& c = (*checks.months)[m];
            cells << number(c.thetaE, 1) << number(c.humidityE * 100, 0) << number(c.thetaI, 1)
                  << number(c.humidityI * 100, 0);
        } else {
            cells << QString() << QString() << QString() << QString();
        }
        cells << number(condensed * 1000, 1) << number(dried * 1000, 1) << number(held * 1000, 1);
        for (int c = 0; c < 8; ++c)
            page.text(columns[c], y, c == 0 ? 23 : 20, 4.2, c == 0 ? kLeftMiddle : kRightMiddle,
                      cells[c], page.fonts.sans8);
        y += 4.2;
    };
    if (check.months.empty()) {
        for (int month = 1; month <= 12; ++month)
            rowOf(month, 0, 0, 0);
    }
    for (const physics::MonthBalance& month : check.months)
        rowOf(month.month, month.condensed, month.dried, month.held);
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    QString verdict;
    switch (check.verdict) {
    case physics::MonthlyVerdict::None:
        verdict = QStringLiteral("Nessuna condensa interstiziale in alcun mese: verificata.");
        break;
    case physics::MonthlyVerdict::Evaporates:
        verdict = QStringLiteral("La condensa, al massimo %1 g/m², evapora entro l'anno: "
                                 "verificata se il massimo è ammissibile per i materiali.")
                      .arg(number(check.largest * 1000, 1));
        break;
    case physics::MonthlyVerdict::Accumulates:
        verdict = QStringLiteral("La condensa si accumula di anno in anno (al massimo %1 g/m² "
                                 "nel primo): non verificata.")
                      .arg(number(check.largest * 1000, 1));
        break;
    }
    page.text(kLeft, y + 1, kWidth, 5.5, kLeftMiddle, verdict, page.fonts.serif10);
    return y + 7;
}

} // namespace

bool hasMoisturePage(const WallPage& wall) {
    return glaserOf(wall) || monthlyOf(wall);
}

void paintMoisturePage(QPainter& painter, const PageFonts& fonts, const PageFrame& frame,
                       const WallPage& wall) {
    Page page(painter, fonts);
    double y = paintFrame(page, frame, wallTitle(wall),
                          QStringLiteral("Riga %1 di %2: condensa interstiziale")
                              .arg(wall.line)
                              .arg(qt(forPage(frame.header->source, 120))));
    if (const physics::Glaser* glaser = glaserOf(wall)) {
        const physics::CheckFigures& checks = *wall.checks;
        page.text(kLeft, y, kWidth, 6, kLeftMiddle,
                  QStringLiteral("Diagramma di Glaser (EN ISO 13788)"), page.fonts.heading);
        page.text(kLeft, y + 6, kWidth, 4.5, kLeftMiddle,
                  QStringLiteral("Interno %1 °C e %2 %, %3 Pa; esterno %4 °C e %5 %, %6 Pa; "
                                 "Rsi e Rse della parete")
                      .arg(number(*checks.thetaI, 1), number(*checks.humidityI * 100, 0),
                           number(glaser->pressureI, 0), number(*checks.thetaE, 1),
                           number(*checks.humidityE * 100, 0), number(glaser->pressureE, 0)),
                  page.fonts.sans8, kGrey);
        y = paintDiagram(page, y + 12, wall, *glaser);
        const QString verdict =
            glaser->planes.empty()
                ? QStringLiteral("Nessuna condensa interstiziale alle condizioni della riga.")
                : QStringLiteral("Condensa interstiziale: %1 g/m² al giorno alle condizioni "
                                 "della riga.")
                      .arg(number(physics::gramsPerDay(glaser->rate), 2));
        page.text(kLeft, y, kWidth, 6, kLeftMiddle, verdict, page.fonts.serif11Bold);
        y = paintPlanes(page, y + 7, *glaser);
    }
    if (const physics::MonthlyCheck* monthly = monthlyOf(wall))
        paintMonths(page, y + 2, wall, *monthly);
}

} // namespace brivanto::sheet
