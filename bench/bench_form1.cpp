// A keystroke in a thickness box of the main window, until the result label and
// the sketch are painted again, against one label's new text and its repaint in
// a window of the same size.

#include "bench/BareWindow.h"
#include "ui/Form1.h"
#include "bench/Settle.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

#include <benchmark/benchmark.h>

namespace {

using brivanto::bench::settle;

// One measured step each, out of line so that callgrind-ratios.sh counts exactly these.
[[gnu::noinline]] void keystroke(QLineEdit* box, Qt::Key key) {
    QTest::keyClick(box, key);
    settle();
}

[[gnu::noinline]] void labelText(QLabel* label, const QString& text) {
    label->setText(text);
    settle();
}

void Keystroke6Layers(benchmark::State& state) {
    brivanto::Form1 form;
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        state.SkipWithError("window not exposed");
        return;
    }
    const brivanto::Form1Controls& c = form.controls();
    QLineEdit* count = c.Combo1->lineEdit();
    count->selectAll();
    QTest::keyClicks(count, QStringLiteral("6"));
    QLineEdit* box = c.TSp[0];
    box->setFocus();
    box->end(false);
    settle();

    const QString before = c.LPerdite->text();
    QTest::keyClick(box, Qt::Key_5);
    settle();
    if (c.LPerdite->text() == before || !form.sketch().visible[5]) {
        state.SkipWithError("a keystroke did not recalculate six layers");
        return;
    }
    QTest::keyClick(box, Qt::Key_Backspace);
    settle();

    // Type a digit and take it back, one keystroke per iteration.
    bool typed = false;
    for (auto _ : state) {
        keystroke(box, typed ? Qt::Key_Backspace : Qt::Key_5);
        typed = !typed;
    }
}
BENCHMARK(Keystroke6Layers);

void LabelSetTextFloor(benchmark::State& state) {
    brivanto::bench::BareWindow window;
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    settle();
    QLabel* label = window.label();
    const QString texts[] = {QStringLiteral("103,2223 W"), QStringLiteral("98,46531 W")};
    std::size_t k = 0;
    for (auto _ : state) {
        labelText(label, texts[k]);
        k ^= 1;
    }
}
BENCHMARK(LabelSetTextFloor);

} // namespace
