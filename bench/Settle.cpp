// SPDX-License-Identifier: GPL-3.0-or-later
#include "bench/Settle.h"

#include <QApplication>

namespace brivanto::bench {
namespace {

class EventCounter : public QObject {
public:
    int delivered = 0;

protected:
    bool eventFilter(QObject*, QEvent*) override {
        ++delivered;
        return false;
    }
};

} // namespace

void settle() {
    static EventCounter* counter = [] {
        auto* c = new EventCounter;
        qApp->installEventFilter(c);
        return c;
    }();
    // A bound, in case something keeps posting: a blinking cursor, say.
    for (int pass = 0; pass < 16; ++pass) {
        counter->delivered = 0;
        QApplication::processEvents();
        if (counter->delivered == 0)
            return;
    }
}

} // namespace brivanto::bench
