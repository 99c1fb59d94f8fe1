// SPDX-License-Identifier: GPL-3.0-or-later
#include "drawings/Verdicts.h"

#include "calc/Numbers.h"
#include "drawings/Printed.h"
#include "physics/Reasons.h"

#include <QStringList>

#include <variant>

namespace brivanto::drawings {
namespace {

using physics::Evaluation;

const QString kMissing = QStringLiteral("—");

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

// A text of the program's reasons as a page shows it.
QString shown(std::string_view text) {
    return qt(forPage(text, 400));
}

// A number the user gave, as it was read.
QString given(const std::optional<double>& value) {
    return value ? qt(formatDouble(*value)) : kMissing;
}

QString elementWord(const Evaluation& e) {
    return qt(std::string(physics::elementName(e.element)));
}

} // namespace

QString limitSource(const Evaluation& e) {
    if (e.basis.own)
        return QStringLiteral("limite dato nella riga (u_limite)");
    QString zone;
    if (const physics::Zone* z = e.zone ? std::get_if<physics::Zone>(&*e.zone) : nullptr)
        zone = QStringLiteral(", zona ") + QChar::fromLatin1(physics::zoneLetter(*z));
    const physics::LimitTable* table = e.basis.table;
    if (!table)
        return QStringLiteral("DM 26/06/2015") + zone;
    return QStringLiteral("DM 26/06/2015, Allegato 1, Appendice %1, Tabella %2 (%3)%4, valori %5")
        .arg(QChar::fromLatin1(table->appendix))
        .arg(table->table)
        .arg(elementWord(e), zone, qt(table->years));
}

QString reasonText(const physics::Shortfall& why) {
    return shown(physics::shortfallText(why));
}

QString wallProblems(const Evaluation& e) {
    QStringList problems;
    for (const physics::WallProblem& problem : e.problems)
        problems << shown(physics::problemText(problem));
    return problems.isEmpty() ? QStringLiteral("la parete non ha una resistenza calcolabile")
                              : problems.join(QStringLiteral("; "));
}

QString uVerdict(const Evaluation& e) {
    if (!e.transmittance)
        return {};
    // With the thermal bridges, the U that the decree's limit includes them in.
    const QString which = e.basis.mean ? QStringLiteral("U media") : QStringLiteral("U");
    const double* mean = physics::figureOf(e.meanTransmittance);
    const QString u = qt(printedU(mean ? *mean : *e.transmittance));
    if (e.meetsLimit) {
        const QString limit = qt(printedU(std::get<double>(*e.limit)));
        return *e.meetsLimit
                   ? QStringLiteral("verificata: %1 %2 ≤ U limite %3").arg(which, u, limit)
                   : QStringLiteral("non verificata: %1 %2 > U limite %3").arg(which, u, limit);
    }
    if (const physics::Shortfall* why = physics::shortfallOf(e.limit))
        return QStringLiteral("non valutata: nessun limite, %1").arg(reasonText(*why));
    if (const physics::Shortfall* why = physics::shortfallOf(e.meanTransmittance))
        return QStringLiteral("non valutata: U media non calcolata, %1").arg(reasonText(*why));
    return {};
}

QString limitLine(const Evaluation& e) {
    if (const double* mean = physics::figureOf(e.meanTransmittance))
        return QStringLiteral("Limite: %1. La verifica confronta, non arrotondata, la U media con "
                              "i ponti termici, U + Σψl / A = %2 + %3 W/K / %4 m² = %5 W/(m² K), "
                              "come i limiti del decreto, che li comprendono.")
            .arg(limitSource(e), qt(printedU(*e.transmittance)),
                 qt(printedNumber(*e.thermalBridges, 3)), given(e.area), qt(printedU(*mean)));
    return QStringLiteral("Limite: %1. La verifica confronta la U non arrotondata; i limiti del "
                          "decreto comprendono i ponti termici, che questa U non comprende.")
        .arg(limitSource(e));
}

QString lossLine(const Evaluation& e) {
    if (!e.transmittance)
        return {};
    // From the values that were read.
    const double* q = e.loss ? std::get_if<double>(&*e.loss) : nullptr;
    if (q && e.thermalBridges)
        return QStringLiteral("Q = (U × A + Σψl) × (T1 − T2) = (%1 × %2 m² + %3 W/K) × %4 K = %5 W")
            .arg(qt(printedU(*e.transmittance)), given(e.area),
                 qt(printedNumber(*e.thermalBridges, 3)),
                 given(*e.checks.thetaI - *e.checks.thetaE), qt(printedLoss(*q)));
    if (q)
        return QStringLiteral("Q = U × A × (T1 − T2) = %1 × %2 m² × %3 K = %4 W")
            .arg(qt(printedU(*e.transmittance)), given(e.area),
                 given(*e.checks.thetaI - *e.checks.thetaE), qt(printedLoss(*q)));
    if (const physics::Shortfall* why = physics::shortfallOf(e.loss))
        return QStringLiteral("Perdita Q = U × A × (T1 − T2) non calcolata: %1.")
            .arg(reasonText(*why));
    return {};
}

namespace {

QString yesNo(bool yes, const QString& whenYes, const QString& whenNo) {
    return yes ? whenYes : whenNo;
}

QString percent(double fraction) {
    return qt(printedNumber(fraction * 100, 0)) + QStringLiteral(" %");
}

QString degreesOf(double theta) {
    return qt(printedNumber(theta, 1)) + QStringLiteral(" °C");
}

// "tra gli strati 3 e 4".
QString betweenLayers(std::size_t plane) {
    return QStringLiteral("tra gli strati %1 e %2").arg(plane).arg(plane + 1);
}

QString mouldLine(const Evaluation& e) {
    const physics::CheckFigures& c = e.checks;
    if (const physics::SurfaceCheck* s = physics::figureOf(c.surface)) {
        const QString at = QStringLiteral("θsi %1 con Rsi 0,25 m² K/W, UR interna %2")
                               .arg(degreesOf(s->thetaSi), percent(*c.humidityI));
        // With the inside the colder side fRsi,min does not bound anything: the
        // surface's own humidity tells.
        if (s->fRsiMin && *c.thetaI > *c.thetaE)
            return QStringLiteral("fRsi %1 %2 fRsi,min %3 (%4, 80 % al più sulla superficie): %5.")
                .arg(qt(printedNumber(s->fRsi, 3)),
                     s->mouldFree ? QStringLiteral("≥") : QStringLiteral("<"),
                     qt(printedNumber(*s->fRsiMin, 3)), at,
                     yesNo(s->mouldFree, QStringLiteral("verificata, nessun rischio di muffa"),
                           QStringLiteral("non verificata, rischio di muffa")));
        return QStringLiteral("umidità sulla superficie %1 %2 80 % (%3): %4.")
            .arg(percent(s->surfaceHumidity),
                 s->mouldFree ? QStringLiteral("≤") : QStringLiteral(">"), at,
                 yesNo(s->mouldFree, QStringLiteral("verificata, nessun rischio di muffa"),
                       QStringLiteral("non verificata, rischio di muffa")));
    }
    if (const physics::Shortfall* why = physics::shortfallOf(c.surface))
        return QStringLiteral("non calcolata: %1.").arg(reasonText(*why));
    return QStringLiteral("non calcolata: la parete non ha una trasmittanza calcolata.");
}

QString surfaceCondensationLine(const Evaluation& e) {
    const physics::CheckFigures& c = e.checks;
    if (const physics::SurfaceCheck* s = physics::figureOf(c.surface))
        return QStringLiteral("θsi %1 %2 rugiada dell'aria interna %3: %4.")
            .arg(degreesOf(s->thetaSi), s->condensation ? QStringLiteral("<") : QStringLiteral("≥"),
                 degreesOf(s->dewPoint),
                 yesNo(s->condensation, QStringLiteral("condensa sulla superficie"),
                       QStringLiteral("nessuna condensa superficiale")));
    if (const physics::Shortfall* why = physics::shortfallOf(c.surface))
        return QStringLiteral("non calcolata: %1.").arg(reasonText(*why));
    return QStringLiteral("non calcolata: la parete non ha una trasmittanza calcolata.");
}

QString interstitialLine(const Evaluation& e, const QString& diagramAt) {
    const physics::CheckFigures& c = e.checks;
    if (const physics::Glaser* g = physics::figureOf(c.glaser)) {
        const QString at = QStringLiteral("interno %1 e %2, esterno %3 e %4")
                               .arg(degreesOf(*c.thetaI), percent(*c.humidityI),
                                    degreesOf(*c.thetaE), percent(*c.humidityE));
        if (g->planes.empty())
            return QStringLiteral("nessuna condensa alle condizioni della riga (%1).").arg(at);
        QStringList planes;
        for (const physics::CondensationPlane& plane : g->planes)
            planes << betweenLayers(plane.plane);
        return QStringLiteral("%1 g/m² al giorno %2, alle condizioni della riga (%3)%4.")
            .arg(qt(printedNumber(physics::gramsPerDay(g->rate), 2)),
                 planes.join(QStringLiteral(", ")), at,
                 diagramAt.isEmpty() ? QString()
                                     : QStringLiteral("; diagramma di Glaser ") + diagramAt);
    }
    if (const physics::Shortfall* why = physics::shortfallOf(c.glaser))
        return QStringLiteral("non calcolata: %1.").arg(reasonText(*why));
    return QStringLiteral("non calcolata: la parete non ha una trasmittanza calcolata.");
}

QString monthlyLine(const Evaluation& e) {
    const physics::CheckFigures& c = e.checks;
    if (const physics::MonthlyCheck* m = physics::figureOf(c.monthly)) {
        const QString largest = qt(printedNumber(m->largest * 1000, 1));
        switch (m->verdict) {
        case physics::MonthlyVerdict::None:
            return QStringLiteral("nessuna condensa in alcun mese: verificato.");
        case physics::MonthlyVerdict::Evaporates:
            if (c.admissible)
                return QStringLiteral("la condensa evapora entro l'anno; il massimo accumulato, "
                                      "%1 g/m², %2 la quantità ammissibile di %3 g/m² "
                                      "(condensa_ammissibile): %4.")
                    .arg(largest,
                         m->largest > *c.admissible ? QStringLiteral("supera")
                                                    : QStringLiteral("non supera"),
                         qt(printedNumber(*c.admissible * 1000, 1)),
                         m->largest > *c.admissible ? QStringLiteral("non verificato")
                                                    : QStringLiteral("verificato"));
            return QStringLiteral("la condensa evapora entro l'anno (al massimo %1 g/m²); la "
                                  "quantità ammissibile per i materiali non è giudicata: la riga "
                                  "non dà condensa_ammissibile.")
                .arg(largest);
        case physics::MonthlyVerdict::Accumulates:
            return QStringLiteral("la condensa si accumula di anno in anno (al massimo %1 g/m² nel "
                                  "primo): non verificato.")
                .arg(largest);
        }
    }
    if (const physics::Shortfall* why = physics::shortfallOf(c.monthly))
        return QStringLiteral("non calcolato: %1.").arg(reasonText(*why));
    return {};
}

QString summerLine(const Evaluation& e) {
    const physics::SummerCheck& s = e.summer;
    const physics::PeriodicFigures* p = physics::figureOf(e.checks.periodic);
    QString figures;
    if (p)
        figures = QStringLiteral("|Yie| %1 W/(m² K), attenuazione %2, sfasamento %3, capacità "
                                 "termica areica interna κ1 %4 kJ/(m² K). ")
                      .arg(qt(printedNumber(p->transmittance, 3)),
                           qt(printedNumber(p->decrement, 3)), qt(printedHours(p->timeShift)),
                           qt(printedNumber(p->internalCapacity / 1000, 1)));
    else if (const physics::Shortfall* why = physics::shortfallOf(e.checks.periodic))
        figures = QStringLiteral("|Yie| e sfasamento non calcolati: %1. ").arg(reasonText(*why));
    const QString rule = QStringLiteral("Requisito estivo (DM 26/06/2015, All. 1, par. 3.3): ");
    const double* mass = physics::figureOf(e.surfaceMass);
    switch (s.state) {
    case physics::SummerCheck::State::NotApplicable:
        return figures + rule +
               QStringLiteral("non si applica: %1.").arg(qt(physics::waiverText(s.waiver)));
    case physics::SummerCheck::State::NotEvaluated:
        return figures + rule + QStringLiteral("non valutato: %1.").arg(reasonText(s.missing));
    case physics::SummerCheck::State::Met:
    case physics::SummerCheck::State::NotMet:
        break;
    }
    const bool met = s.state == physics::SummerCheck::State::Met;
    QString criterion;
    if (e.element == physics::Element::Roof) {
        criterion = QStringLiteral("|Yie| %1 %2 0,18 W/(m² K)")
                        .arg(qt(printedNumber(p->transmittance, 3)),
                             met ? QStringLiteral("<") : QStringLiteral("≥"));
    } else if (met && s.byMass) {
        criterion = QStringLiteral("Ms %1 > 230 kg/m²").arg(qt(printedNumber(*mass, 0)));
    } else if (met) {
        criterion =
            QStringLiteral("|Yie| %1 < 0,10 W/(m² K)").arg(qt(printedNumber(p->transmittance, 3)));
    } else {
        criterion = QStringLiteral("Ms %1 ≤ 230 kg/m² e |Yie| %2 ≥ 0,10 W/(m² K)")
                        .arg(qt(printedNumber(*mass, 0)), qt(printedNumber(p->transmittance, 3)));
    }
    return figures + rule + criterion +
           (met ? QStringLiteral(": verificato.") : QStringLiteral(": non verificato."));
}

} // namespace

QString monthlyMouldLine(const Evaluation& e) {
    const physics::CheckFigures& c = e.checks;
    if (const physics::MonthlyMould* m = physics::figureOf(c.monthlyMould)) {
        if (!m->largest)
            return QStringLiteral("nessun mese è più freddo fuori che dentro: verificata.");
        return QStringLiteral("fRsi %1 %2 fRsi,min %3 del mese critico, %4%5: %6.")
            .arg(qt(printedNumber(m->fRsi, 3)), m->met ? QStringLiteral("≥") : QStringLiteral("<"),
                 qt(printedNumber(*m->largest, 3)), qt(std::string(monthName(m->month))),
                 c.humidityClass ? QStringLiteral(" (classe di umidità %1)").arg(*c.humidityClass)
                                 : QString(),
                 m->met ? QStringLiteral("verificata") : QStringLiteral("non verificata"));
    }
    if (const physics::Shortfall* why = physics::shortfallOf(c.monthlyMould))
        return QStringLiteral("non calcolata: %1.").arg(reasonText(*why));
    return {};
}

std::vector<CheckLine> checkLines(const Evaluation& e, const QString& diagramAt) {
    std::vector<CheckLine> lines;
    const auto add = [&](const QString& label, const QString& text) {
        if (!text.isEmpty())
            lines.push_back({label, text});
    };
    add(QStringLiteral("Muffa (EN ISO 13788)"), mouldLine(e));
    add(QStringLiteral("Condensa superficiale"), surfaceCondensationLine(e));
    add(QStringLiteral("Condensa interstiziale"), interstitialLine(e, diagramAt));
    add(QStringLiteral("Bilancio mensile"), monthlyLine(e));
    add(QStringLiteral("Muffa mese per mese"), monthlyMouldLine(e));
    add(QStringLiteral("Estate (EN ISO 13786)"), summerLine(e));
    return lines;
}

} // namespace brivanto::drawings
