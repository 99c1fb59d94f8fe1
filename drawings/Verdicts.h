// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The sentences that say what each check of an element found, with its
// criterion and the rule it comes from ("fRsi 0,912 ≥ fRsi,min 0,641 ...:
// verificata"), or why it was not made: the same on the sheet and in the
// technician's window, made from the evaluation alone.

#include "physics/Evaluation.h"

#include <QString>

#include <vector>

namespace brivanto::drawings {

// Why a figure is missing, as a page shows it.
QString reasonText(const physics::Shortfall& why);

// Why the standards have no wall: every problem, "; " apart.
QString wallProblems(const physics::Evaluation& e);

// Where the limit comes from: "DM 26/06/2015, Allegato 1, Appendice A,
// Tabella 1 (parete), zona E, valori 2019/2021", or the row's own.
QString limitSource(const physics::Evaluation& e);

// U against its limit: "verificata: U 0,262 ≤ U limite 0,280", "non
// verificata: ...", or "non valutata: nessun limite, ..."; empty without U.
QString uVerdict(const physics::Evaluation& e);

// The limit's source and what the check compares, for a U that was judged.
QString limitLine(const physics::Evaluation& e);

// Q = U x A x (T1 - T2) with its figures, or why it is missing; empty without U.
QString lossLine(const physics::Evaluation& e);

// The month-by-month mould check (with a climate year): "fRsi 0,912 ≥
// fRsi,min 0,641 del mese critico, gennaio: verificata."; empty without one.
QString monthlyMouldLine(const physics::Evaluation& e);

// One check of the moisture and summer rules: its label and what it found.
struct CheckLine {
    QString label;
    QString text;
};

// Mould, surface condensation, interstitial condensation, the monthly balance
// (with a climate year) and the summer requirement, in that order; a line
// with nothing to say is left out. Where the wall condenses, `diagramAt` says
// where its Glaser diagram stands ("nella pagina della condensa"); nothing is
// said where it is empty.
std::vector<CheckLine> checkLines(const physics::Evaluation& e, const QString& diagramAt);

} // namespace brivanto::drawings
