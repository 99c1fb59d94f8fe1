// The bare Qt Widgets program that start-up time and peak memory are measured
// against: it starts the way Brivanto does and shows BareWindow.

#include "bench/BareWindow.h"

#include <QApplication>
#include <QScreen>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    brivanto::bench::BareWindow window;
    window.adjustSize();
    if (const QScreen* screen = window.screen()) {
        QRect frame = window.frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window.move(frame.topLeft());
    }
    window.show();
    return QApplication::exec();
}
