// SPDX-License-Identifier: GPL-3.0-or-later
// Opening the catalogue window on the largest file read in full, until its list
// is painted, against appending the same rows to an empty list in a window of
// the same size.

#include "bench/Settle.h"
#include "catalogue/Catalogue.h"
#include "ui/Form2.h"
#include "ui/Form2Layout.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTest>

#include <benchmark/benchmark.h>

#include <memory>

namespace {

using brivanto::bench::settle;

// 1000 records, then empty lines up to the 32 767th pass: one more line and the
// reading would stop short of the end.
constexpr int kRecords = 1000;
constexpr int kPasses = 32767;

struct LargestCatalogue {
    QTemporaryDir dir;
    QString previous = QDir::currentPath();
    QStringList rows; // as the reading lists them

    bool make() {
        if (!dir.isValid())
            return false;
        QByteArray bytes;
        for (int i = 1; i <= kRecords; ++i)
            bytes += "#Materiale di prova numero " + QByteArray::number(i) + "\r\n0," +
                     QByteArray::number(i) + " W/mK\r\n";
        for (int i = kRecords; i < kPasses; ++i)
            bytes += "\r\n";
        QFile file(dir.filePath(QString::fromLatin1(brivanto::catalogue::kFileName)));
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
            return false;
        file.close();
        QDir::setCurrent(dir.path());
        brivanto::catalogue::Table table;
        for (const std::string& entry :
             brivanto::catalogue::catalogueListing(brivanto::catalogue::kFileName, table, {}))
            rows << QString::fromStdString(entry);
        return rows.size() == kRecords;
    }
    ~LargestCatalogue() { QDir::setCurrent(previous); }
};

// One measured step each, out of line, so that a profiler finds exactly these.
[[gnu::noinline]] void catalogueOpening(brivanto::Form2& form2) {
    form2.Show();
    settle();
}

[[gnu::noinline]] void listAppend(QListWidget* list, const QStringList& rows) {
    list->addItems(rows);
    settle();
}

void closeCatalogue(brivanto::Form2& form2) {
    if (QWidget* window = form2.window())
        window->close();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    settle();
}

void CatalogueOpening(benchmark::State& state) {
    LargestCatalogue file;
    if (!file.make()) {
        state.SkipWithError("catalogue file not made");
        return;
    }
    brivanto::Form2 form2;
    // A first opening outside the measured step: fonts and styles are loaded once.
    form2.Show();
    settle();
    const bool listed = form2.isLoaded() && form2.controls().List1->count() == kRecords;
    closeCatalogue(form2);
    if (!listed) {
        state.SkipWithError("the catalogue did not list 1000 rows");
        return;
    }
    for (auto _ : state) {
        catalogueOpening(form2);
        state.PauseTiming();
        closeCatalogue(form2);
        state.ResumeTiming();
    }
}
BENCHMARK(CatalogueOpening)->Unit(benchmark::kMillisecond);

void ListAppendFloor(benchmark::State& state) {
    LargestCatalogue file;
    if (!file.make()) {
        state.SkipWithError("catalogue file not made");
        return;
    }
    using namespace brivanto;
    using namespace brivanto::form2layout;
    QWidget window;
    window.resize(px(kClientWidth), px(kClientHeight));
    auto* list = new QListWidget(&window);
    const Control& design = kControls[0];
    list->setGeometry(pxRect(design.left, design.top, design.width, design.height));
    // Laid out as the catalogue's list is: every row as tall as the first.
    list->setUniformItemSizes(true);
    window.show();
    if (!QTest::qWaitForWindowExposed(&window)) {
        state.SkipWithError("window not exposed");
        return;
    }
    list->addItems(file.rows);
    settle();
    list->clear();
    settle();
    for (auto _ : state) {
        listAppend(list, file.rows);
        state.PauseTiming();
        list->clear();
        settle();
        state.ResumeTiming();
    }
}
BENCHMARK(ListAppendFloor)->Unit(benchmark::kMillisecond);

} // namespace
