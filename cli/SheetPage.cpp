#include "cli/SheetPage.h"

#include "calc/HeatLoss.h"
#include "calc/Numbers.h"
#include "cli/Sheet.h"
#include "cli/SheetTexts.h"
#include "ui/WallDrawing.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>
#include <QPen>
#include <QStringList>

#include <algorithm>
#include <vector>

namespace brivanto::cli {
namespace {

// Every position below is in millimetres from the page's top-left corner.
constexpr double kLeft = 20;
constexpr double kRight = 190;
constexpr double kWidth = kRight - kLeft;
constexpr double kFooter = 282;
constexpr double kRowHeight = 6;

const QColor kInk = Qt::black;
const QColor kGrey(90, 90, 90);
const QColor kRule(150, 150, 150);

QString qt(const std::string& text) {
    return QString::fromStdString(text);
}

QString number(float value) {
    return qt(formatSingle(value));
}

// Where a value is missing; the notes under the results say why.
const QString kMissing = QStringLiteral("—");

QString number(const std::optional<float>& value) {
    return value ? number(*value) : kMissing;
}

QFont serif(double points, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Times New Roman"), QStringLiteral("Liberation Serif")});
    font.setStyleHint(QFont::Serif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

QFont sans(double points, bool bold = false) {
    QFont font;
    font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

// The painter in millimetres for positions; fonts keep their sizes in points.
class Page {
public:
    explicit Page(QPainter& painter)
        : painter_(painter), unit_(painter.device()->logicalDpiX() / 25.4) {}

    QPainter& painter() { return painter_; }
    double unit() const { return unit_; }

    QRectF rect(double x, double y, double width, double height) const {
        return {x * unit_, y * unit_, width * unit_, height * unit_};
    }

    // One line of text in its box, elided when it does not fit.
    void text(double x, double y, double width, double height, int flags, const QString& text,
              const QFont& font, const QColor& colour = kInk) {
        painter_.setFont(font);
        painter_.setPen(colour);
        const QString shown =
            QFontMetricsF(font, painter_.device()).elidedText(text, Qt::ElideRight, width * unit_);
        painter_.drawText(rect(x, y, width, height), flags | Qt::TextSingleLine, shown);
    }

    // Text wrapped at blanks within its box.
    void paragraph(double x, double y, double width, double height, const QString& text,
                   const QFont& font, const QColor& colour = kInk) {
        painter_.setFont(font);
        painter_.setPen(colour);
        painter_.drawText(rect(x, y, width, height),
                          Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    }

    void line(double x1, double y1, double x2, double y2, double width = 0.2,
              const QColor& colour = kRule) {
        QPen pen(colour);
        pen.setWidthF(width * unit_);
        painter_.setPen(pen);
        painter_.drawLine(QPointF(x1 * unit_, y1 * unit_), QPointF(x2 * unit_, y2 * unit_));
    }

private:
    QPainter& painter_;
    double unit_;
};

constexpr int kLeftMiddle = Qt::AlignLeft | Qt::AlignVCenter;
constexpr int kRightMiddle = Qt::AlignRight | Qt::AlignVCenter;
constexpr int kCentre = Qt::AlignCenter;

void paintFrame(Page& page, const QString& title, const QString& subtitle, int pageNumber) {
    page.text(kLeft, 14, kWidth, 11, kLeftMiddle, title, serif(20, true));
    page.text(kLeft, 26, kWidth, 6, kLeftMiddle, subtitle, serif(10), kGrey);
    page.line(kLeft, 34, kRight, 34, 0.4, kInk);
    page.line(kLeft, kFooter, kRight, kFooter);
    const QFont footer = sans(8);
    page.text(kLeft, kFooter + 1, kWidth / 2, 5, kLeftMiddle,
              QStringLiteral("Brivanto · brivanto-calc --scheda"), footer, kGrey);
    if (pageNumber > 0)
        page.text(kLeft + kWidth / 2, kFooter + 1, kWidth / 2, 5, kRightMiddle,
                  QStringLiteral("Pagina %1").arg(pageNumber), footer, kGrey);
}

QString subtitleOf(const WallRow& row, const QString& source) {
    return QStringLiteral("Riga %1 di %2").arg(row.line).arg(source);
}

// The spreadsheet's name as a page can show it.
QString sourceName(const QString& source) {
    return qt(forPage(source.toStdString(), 200));
}

void heading(Page& page, double y, const QString& text) {
    page.text(kLeft, y, kWidth, 7, kLeftMiddle, text, serif(13, true));
}

// The cross-section, numbered layers under it and the temperatures on its
// sides; or, when the window's sketch would not be to scale, why there is none.
void paintSection(Page& page, const WallRow& row, const HeatLossDetails& details) {
    heading(page, 37, QStringLiteral("Sezione della parete"));
    const std::optional<Sketch> sketch = sheetSketch(row.texts, details);
    const std::optional<SketchPlacement> placement =
        sketch ? placeSketch(*sketch) : std::optional<SketchPlacement>();
    if (!placement) {
        page.paragraph(
            kLeft + 10, 70, kWidth - 20, 30,
            sketch ? QStringLiteral("Nessun disegno: la parete è più spessa di quanto mostri il "
                                    "disegno della finestra.")
                   : QStringLiteral("Nessun disegno: la finestra leggerebbe questi spessori "
                                    "diversamente dal calcolo (per il disegno il punto separa le "
                                    "migliaia e uno spessore negativo non vale), e il disegno non "
                                    "sarebbe in scala con la tabella."),
            serif(11), kGrey);
        return;
    }
    const QTransform& toPage = placement->toPage;

    QPainter& painter = page.painter();
    painter.save();
    painter.setTransform(toPage * QTransform::fromScale(page.unit(), page.unit()));
    painter.setClipRect(placement->window);
    draw(painter, *sketch, kInk);
    painter.restore();

    // "Q" beside the arrow's tip, where the window's label stands.
    const QRectF q = toPage.mapRect(QRectF(258, 78, 15, 23));
    page.text(q.x(), q.y(), q.width(), q.height(), kCentre, QStringLiteral("Q"), serif(12, true));

    const Bar& first = sketch->bars[0];
    const double middle = toPage.map(QPointF(0, first.top + first.height / 2)).y();
    const double shownLeft = toPage.map(placement->window.topLeft()).x();
    const double shownRight = toPage.map(placement->window.topRight()).x();
    const double t1Width = shownLeft - 3 - kLeft;
    page.text(kLeft, middle - 7, t1Width, 7, kRightMiddle,
              QStringLiteral("T1 = %1 °C").arg(number(details.t1)), serif(12));
    page.text(kLeft, middle, t1Width, 5, kRightMiddle, QStringLiteral("interno"), serif(10), kGrey);
    const double t2Width = kRight - shownRight - 3;
    page.text(shownRight + 3, middle - 7, t2Width, 7, kLeftMiddle,
              QStringLiteral("T2 = %1 °C").arg(number(details.t2)), serif(12));
    page.text(shownRight + 3, middle, t2Width, 5, kLeftMiddle, QStringLiteral("esterno"), serif(10),
              kGrey);

    // Each layer's number and thickness under it; when the bars are too thin
    // for that, side by side under the wall, each tied to its layer by a line.
    constexpr double slot = 14;
    std::vector<double> centres;
    for (std::size_t k = 0; k < details.layerCount; ++k) {
        const Bar& bar = sketch->bars[k];
        centres.push_back(toPage.map(QPointF(bar.left + bar.width / 2.0, 0)).x());
    }
    std::vector<double> labels = centres;
    bool crowded = false;
    for (std::size_t k = 1; k < centres.size(); ++k)
        crowded = crowded || centres[k] - centres[k - 1] < slot;
    if (crowded) {
        const double middleOfWall = (centres.front() + centres.back()) / 2;
        const double span = slot * double(centres.size() - 1);
        const double start =
            std::clamp(middleOfWall - span / 2, kLeft + slot / 2, kRight - slot / 2 - span);
        for (std::size_t k = 0; k < labels.size(); ++k)
            labels[k] = start + slot * double(k);
    }
    const double feet = toPage.map(QPointF(0, first.top + first.height)).y();
    constexpr double labelTop = 120;
    for (std::size_t k = 0; k < centres.size(); ++k) {
        page.line(centres[k], feet + 0.8, labels[k], labelTop - 0.8, 0.15, kGrey);
        page.text(labels[k] - slot / 2, labelTop, slot, 4.5, kCentre, QString::number(k + 1),
                  sans(9, true));
        page.text(labels[k] - slot / 2, labelTop + 4.5, slot, 4.5, kCentre,
                  number(details.layers[k].thickness) + QStringLiteral(" cm"), sans(8));
    }
    page.text(kLeft, 130, kWidth, 4, kRightMiddle,
              QStringLiteral("Spessori in scala 1:%1, altezza fuori scala")
                  .arg(QString::number(placement->scale, 'f', 0)),
              sans(8), kGrey);
}

struct Column {
    double left, width;
    int flags;
};

// Returns where the table ends.
double paintLayerTable(Page& page, const HeatLossDetails& details) {
    heading(page, 137, QStringLiteral("Strati"));
    const Column columns[] = {{kLeft, 20, kCentre},
                              {kLeft + 20, 38, kRightMiddle},
                              {kLeft + 58, 55, kRightMiddle},
                              {kLeft + 113, 52, kRightMiddle}};
    const QStringList titles{QStringLiteral("n."), QStringLiteral("spessore (cm)"),
                             QStringLiteral("conduttività λ (W/(m K))"),
                             QStringLiteral("s/λ (m² K/W)")};
    double y = 145;
    for (int c = 0; c < 4; ++c)
        page.text(columns[c].left, y, columns[c].width, kRowHeight, columns[c].flags, titles[c],
                  sans(9, true));
    y += kRowHeight;
    page.line(kLeft, y, kRight, y, 0.3, kInk);
    for (std::size_t k = 0; k < details.layerCount; ++k) {
        const LayerValues& layer = details.layers[k];
        const QString cells[] = {QString::number(k + 1), number(layer.thickness),
                                 number(layer.lambda), number(layer.resistance)};
        for (int c = 0; c < 4; ++c)
            page.text(columns[c].left, y, columns[c].width, kRowHeight, columns[c].flags, cells[c],
                      sans(9));
        y += kRowHeight;
        page.line(kLeft, y, kRight, y, 0.1);
    }
    page.text(kLeft + 2, y, 100, kRowHeight, kLeftMiddle, QStringLiteral("R, somma degli strati"),
              sans(9, true));
    page.text(columns[3].left, y, columns[3].width, kRowHeight, kRightMiddle,
              number(details.loss->resistance), sans(9, true));
    return y + kRowHeight;
}

void paintResults(Page& page, double top, const WallRow& row, const HeatLossDetails& details) {
    const HeatLoss& loss = *details.loss;
    const std::optional<float> u = transmittance(loss.resistance);
    const TotalResistance total = totalResistance(loss.resistance, row.rsi, row.rse);

    QStringList notes;
    if (!u)
        notes << QStringLiteral("1 / R esce dal campo dei numeri a precisione singola.");
    if (!total.inside)
        notes << QStringLiteral("Rsi %1 non si legge come numero a precisione singola.")
                     .arg(qt(quoteForPage(row.rsi)));
    if (!total.outside)
        notes << QStringLiteral("Rse %1 non si legge come numero a precisione singola.")
                     .arg(qt(quoteForPage(row.rse)));
    if (total.inside && total.outside && !total.resistance)
        notes << QStringLiteral("Rsi + R + Rse non è un numero positivo a precisione singola.");
    if (total.resistance && !total.transmittance)
        notes << QStringLiteral(
            "1 / (Rsi + R + Rse) esce dal campo dei numeri a precisione singola.");
    if (!total.resistance)
        notes << QStringLiteral("Resistenza e trasmittanza totali mancano.");
    notes << QStringLiteral("Q segue la formula della finestra, (T1 − T2) / R × superficie, "
                            "senza le resistenze superficiali.");

    struct Result {
        QString label, value, unit;
    };
    const QString resistanceUnit = QStringLiteral("m² K/W");
    const QString transmittanceUnit = QStringLiteral("W/(m² K)");
    const Result results[] = {
        {QStringLiteral("R, resistenza degli strati"), number(loss.resistance), resistanceUnit},
        {QStringLiteral("U = 1 / R, trasmittanza degli strati"), number(u), transmittanceUnit},
        {QStringLiteral("Rsi, resistenza superficiale interna"), number(total.inside),
         resistanceUnit},
        {QStringLiteral("Rse, resistenza superficiale esterna"), number(total.outside),
         resistanceUnit},
        {QStringLiteral("Resistenza totale, Rsi + R + Rse"), number(total.resistance),
         resistanceUnit},
        {QStringLiteral("Trasmittanza totale, 1 / (Rsi + R + Rse)"), number(total.transmittance),
         transmittanceUnit},
        {QStringLiteral("T1, temperatura interna"), number(details.t1), QStringLiteral("°C")},
        {QStringLiteral("T2, temperatura esterna"), number(details.t2), QStringLiteral("°C")},
        {QStringLiteral("Superficie della parete"), number(details.area), QStringLiteral("m²")},
    };
    heading(page, top, QStringLiteral("Risultati"));
    double y = top + 8;
    for (const Result& result : results) {
        page.text(kLeft + 2, y, 105, kRowHeight, kLeftMiddle, result.label, serif(11));
        page.text(kLeft + 105, y, 40, kRowHeight, kRightMiddle, result.value, serif(11));
        if (result.value != kMissing)
            page.text(kLeft + 148, y, 22, kRowHeight, kLeftMiddle, result.unit, serif(11));
        y += kRowHeight;
    }
    page.line(kLeft, y + 0.5, kRight, y + 0.5, 0.3, kInk);
    y += 1.5;
    page.text(kLeft + 2, y, 105, 8, kLeftMiddle, QStringLiteral("Q, perdita di calore"),
              serif(13, true));
    page.text(kLeft + 105, y, 40, 8, kRightMiddle, number(loss.flow), serif(13, true));
    page.text(kLeft + 148, y, 22, 8, kLeftMiddle, QStringLiteral("W"), serif(13, true));
    page.paragraph(kLeft, y + 10, kWidth, kFooter - y - 11, notes.join(QLatin1Char(' ')), sans(8),
                   kGrey);
}

// The texts of the row that the computation reads, the failing one in bold.
void paintFailure(Page& page, const WallRow& row, const HeatLossFailure& failure) {
    page.text(kLeft, 40, kWidth, 9, kLeftMiddle,
              QStringLiteral("Questa parete non si può calcolare"), serif(15, true));
    page.paragraph(kLeft, 51, kWidth, 20,
                   QStringLiteral("Il calcolo si ferma perché %1. Come nella finestra, che in "
                                  "questo caso lascia vuote le perdite, la pagina non dà "
                                  "risultati.")
                       .arg(qt(failureText(failure, row.texts))),
                   serif(12));

    heading(page, 76, QStringLiteral("Dati della parete"));
    const WallTexts& texts = row.texts;
    struct Entry {
        QString label;
        std::string text;
        bool failed;
    };
    const auto is = [&](FailedInput input, std::size_t layer) {
        return failure.input == input && (!failure.layer || *failure.layer == layer);
    };
    std::vector<Entry> entries{
        {QStringLiteral("Numero di strati"), texts.count, failure.input == FailedInput::Count}};
    // The layers the count selects, or all six when it selects none of them.
    const std::optional<double> count = loopLimit(texts.count);
    const std::size_t layers =
        count && *count >= 1 && *count <= kMaxLayers ? std::size_t(*count) : kMaxLayers;
    for (std::size_t k = 0; k < layers; ++k) {
        const QString n = QString::number(k + 1);
        const bool sum = is(FailedInput::Layers, k);
        entries.push_back({QStringLiteral("Strato %1, spessore (cm)").arg(n), texts.thickness[k],
                           sum || is(FailedInput::Thickness, k)});
        entries.push_back({QStringLiteral("Strato %1, conduttività (W/(m K))").arg(n),
                           texts.lambda[k], sum || is(FailedInput::Lambda, k)});
    }
    const bool loss = failure.input == FailedInput::Loss;
    entries.push_back({QStringLiteral("T1, temperatura interna (°C)"), texts.t1,
                       loss || failure.input == FailedInput::T1});
    entries.push_back({QStringLiteral("T2, temperatura esterna (°C)"), texts.t2,
                       loss || failure.input == FailedInput::T2});
    entries.push_back({QStringLiteral("Superficie della parete (m²)"), texts.area,
                       loss || failure.input == FailedInput::Area});
    entries.push_back({QStringLiteral("Rsi (m² K/W; vuota: 0,13)"), row.rsi, false});
    entries.push_back({QStringLiteral("Rse (m² K/W; vuota: 0,04)"), row.rse, false});

    double y = 84;
    for (const Entry& entry : entries) {
        page.text(kLeft + 2, y, 80, kRowHeight, kLeftMiddle, entry.label, serif(11, entry.failed));
        page.text(kLeft + 85, y, 85, kRowHeight, kLeftMiddle, qt(quoteForPage(entry.text)),
                  sans(10, entry.failed));
        y += kRowHeight;
        page.line(kLeft, y, kRight, y, 0.1);
    }
    page.paragraph(kLeft, y + 3, kWidth, 10,
                   QStringLiteral("In grassetto i dati da cui dipende il punto in cui il calcolo "
                                  "si ferma. I testi sono quelli delle caselle della finestra; "
                                  "una colonna che manca nel file vi lascia il testo iniziale."),
                   sans(8), kGrey);
}

} // namespace

void paintWallPage(QPainter& painter, const WallRow& row, const QString& source, int pageNumber) {
    Page page(painter);
    paintFrame(page, qt(sheetTitle(row)), subtitleOf(row, sourceName(source)), pageNumber);
    const HeatLossDetails details = computeHeatLossDetails(row.texts);
    if (!details.loss) {
        paintFailure(page, row, details.failure);
        return;
    }
    paintSection(page, row, details);
    const double tableEnd = paintLayerTable(page, details);
    paintResults(page, tableEnd + 8, row, details);
}

void paintNoWallPage(QPainter& painter, const QString& source) {
    Page page(painter);
    paintFrame(page, QStringLiteral("Nessuna parete"), sourceName(source), 0);
    page.paragraph(kLeft, 40, kWidth, 20,
                   QStringLiteral("Il file ha l'intestazione ma nessuna riga di parete."),
                   serif(12));
}

} // namespace brivanto::cli
