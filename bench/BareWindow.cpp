#include "bench/BareWindow.h"

#include "ui/Form1Layout.h"

#include <QLabel>
#include <QLayout>
#include <QMenuBar>

#include <string_view>

namespace brivanto::bench {

BareWindow::BareWindow() {
    using namespace layout;
    menuBar()->addAction(QStringLiteral("Esci"));
    menuBar()->addAction(QStringLiteral("Info"));

    auto* client = new QWidget(this);
    client->setFixedSize(px(kClientWidth), px(kClientHeight));
    setCentralWidget(client);

    for (const Control& design : kControls) {
        if (std::string_view(design.name) != "LPerdite")
            continue;
        label_ = new QLabel(QString::fromUtf8(design.text), client);
        label_->setGeometry(pxRect(design.left, design.top, design.width, design.height));
        QFont font(QString::fromLatin1(kFontFamily));
        font.setPointSizeF(design.points);
        label_->setFont(font);
        label_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    }
    layout()->setSizeConstraint(QLayout::SetFixedSize);
}

} // namespace brivanto::bench
