// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/MessageSeam.h"

#include <QCoreApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QLabel>
#include <QLayout>
#include <QMessageBox>
#include <QScreen>
#include <QStyle>

#include <algorithm>
#include <cmath>

namespace brivanto {
namespace {

// A message box whose lines are never wrapped and whose title is never hidden.
// QMessageBox sizes itself by limits of its own (half the screen, the screen
// less a margin) whenever it is shown or lays itself out again, and would wrap
// a long line into two; here each line of the text keeps its own line on
// screen, whatever the scale, as long as the screen is wide enough to hold it.
class MessageBox : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // the box's own sizing runs here
        widen();
    }

    bool event(QEvent* event) override {
        const bool handled = QMessageBox::event(event); // and here again
        if (event->type() == QEvent::LayoutRequest)
            widen();
        return handled;
    }

private:
    // The width of the widest line, as the label lays out its text.
    static int widestLine(const QLabel& label) {
        const QFontMetricsF metrics(label.font());
        qreal widest = 0;
        for (const QString& line : label.text().split(QLatin1Char('\n')))
            widest = std::max(widest, metrics.horizontalAdvance(line));
        return int(std::ceil(widest)) + 2 * label.margin();
    }

    // A window manager's title bar holds the window's icon and up to three
    // buttons beside the title, each about as wide as the bar is high; many
    // draw the title in bold and centre it, so that it needs the buttons'
    // room on either side.
    int titleWidth() const {
        QFont bold = font();
        bold.setBold(true);
        const int bar = style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, this);
        return QFontMetrics(bold).horizontalAdvance(windowTitle()) + 2 * 4 * bar;
    }

    void widen() {
        const auto* label = findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        if (!isVisible() || !label || !layout())
            return;
        // The label takes whatever the box gains in width.
        int wanted = width() - label->contentsRect().width() + widestLine(*label);
        wanted = std::max({wanted, width(), titleWidth()});
        if (const QScreen* where = screen())
            wanted = std::min(wanted, where->availableGeometry().width());
        const int height = layout()->hasHeightForWidth() ? layout()->totalHeightForWidth(wanted)
                                                         : layout()->totalMinimumSize().height();
        setFixedSize(wanted, height);
        // As QMessageBox does after sizing itself: the requests that this
        // sizing raised are answered already.
        QCoreApplication::removePostedEvents(this, QEvent::LayoutRequest);
    }
};

void showModalBox(QWidget* parent, const Message& message) {
    const QString title =
        message.title.isEmpty() ? QGuiApplication::applicationDisplayName() : message.title;
    MessageBox box(QMessageBox::NoIcon, title, message.text, QMessageBox::Ok, parent);
    box.exec();
}

MessageHandler& currentHandler() {
    static MessageHandler handler = showModalBox;
    return handler;
}

} // namespace

void showMessage(QWidget* parent, const Message& message) {
    currentHandler()(parent, message);
}

ScopedMessageHandler::ScopedMessageHandler(MessageHandler handler)
    : previous_(std::move(currentHandler())) {
    currentHandler() = std::move(handler);
}

ScopedMessageHandler::~ScopedMessageHandler() {
    currentHandler() = std::move(previous_);
}

} // namespace brivanto
