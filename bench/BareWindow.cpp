#include "BareWindow.h"

#include "Form1Layout.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>

namespace brivanto::bench {

BareWindow::BareWindow() {
    using namespace layout;
    menuBar()->addAction(QStringLiteral("Esci"));
    menuBar()->addAction(QStringLiteral("Info"));

    auto* client = new QWidget(this);
    client->setFixedSize(px(kClientWidth), px(kClientHeight));
    setCentralWidget(client);

    for (const Control& spec : kControls) {
        if (spec.id != Id::LPerdite)
            continue;
        label_ = new QLabel(QString::fromUtf8(spec.text), client);
        label_->setGeometry(pxRect(spec.left, spec.top, spec.width, spec.height));
        QFont font(QString::fromLatin1(kFontFamily));
        font.setPointSizeF(spec.points);
        label_->setFont(font);
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace brivanto::bench
