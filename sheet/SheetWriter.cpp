#include "sheet/SheetWriter.h"

#include "sheet/SheetPage.h"

#include <QMarginsF>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

#include <optional>

namespace brivanto::sheet {

struct SheetWriter::Private {
    QSaveFile file;
    QString source;
    std::unique_ptr<QPdfWriter> pdf;
    std::optional<PageFonts> fonts; // made once the device is set up
    QPainter painter;
    int pages = 0;
    bool failed = false;
    QString error;

    ~Private() {
        // The trailer goes to the temporary file, which is then removed.
        if (painter.isActive())
            painter.end();
    }

    void fail(const QString& reason) {
        if (!failed)
            error = reason;
        failed = true;
    }

    // Also false once the file has refused a write.
    bool startPage() {
        if (failed)
            return false;
        const bool started = pages == 0 ? painter.begin(pdf.get()) : pdf->newPage();
        if (!started)
            fail(file.errorString());
        return started;
    }

    void endPage() {
        ++pages;
        if (file.error() != QFileDevice::NoError)
            fail(file.errorString());
    }
};

SheetWriter::SheetWriter(const QString& path, const QString& source)
    : d_(std::make_unique<Private>()) {
    d_->source = source;
    d_->file.setFileName(path);
    if (!d_->file.open(QIODevice::WriteOnly)) {
        d_->fail(d_->file.errorString());
        return;
    }
    d_->pdf = std::make_unique<QPdfWriter>(&d_->file);
    d_->pdf->setPageSize(QPageSize(QPageSize::A4));
    d_->pdf->setPageMargins(QMarginsF(0, 0, 0, 0));
    d_->pdf->setResolution(1200);
    d_->pdf->setTitle(QStringLiteral("Pareti di ") + source);
    d_->pdf->setCreator(QStringLiteral("Brivanto (brivanto-calc)"));
    d_->fonts.emplace(d_->pdf.get());
}

SheetWriter::~SheetWriter() = default;

bool SheetWriter::ok() const {
    return !d_->failed;
}

QString SheetWriter::errorString() const {
    return d_->error;
}

void SheetWriter::addPage(const WallPage& wall) {
    if (!d_->startPage())
        return;
    paintWallPage(d_->painter, *d_->fonts, wall, d_->source, d_->pages + 1);
    d_->endPage();
}

bool SheetWriter::commit() {
    if (d_->pages == 0 && d_->startPage()) {
        paintNoWallPage(d_->painter, *d_->fonts, d_->source);
        d_->endPage();
    }
    if (d_->failed)
        return false;
    if (!d_->painter.end() || !d_->file.commit()) {
        d_->fail(d_->file.errorString());
        return false;
    }
    return true;
}

} // namespace brivanto::sheet
