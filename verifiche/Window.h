// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Brivanto Verifiche": one element checked with every standard as it is
// typed. The fields are the batch tool's columns (physics/Columns.h): the
// element's, the site's and the conditions' in a form, the layers' in a table;
// each edit goes to the one entry point of the standards (physics::evaluate),
// whose figures the window shows as brivanto-calc writes them, each missing
// one with its reason, beside the verdicts, the section and the Glaser
// diagram. Files are brivanto-calc's spreadsheets, one row at a time.

#include "physics/Evaluation.h"
#include "sheet/Sheet.h"
#include "verifiche/WallFile.h"

#include <QMainWindow>
#include <QPointer>
#include <QStringList>

#include <optional>
#include <string>

class QLineEdit;
class QLabel;
class QTextEdit;
class QTableWidget;
class QCompleter;
class QStringListModel;

namespace brivanto::verifiche {

class DrawingView;

class Window : public QMainWindow {
    Q_OBJECT
public:
    Window();

    // Each returns false with the reason shown in the status bar and kept in
    // lastProblem().
    bool openFile(const QString& path, std::optional<std::size_t> row = std::nullopt);
    bool save();
    bool saveAs(const QString& path);
    bool printSheet(const QString& path, const sheet::SheetHeader& header);
    bool useMaterials(const QString& path);
    bool useClimate(const QString& path);

    const physics::Evaluation& evaluation() const { return evaluation_; }
    const Texts& texts() const { return texts_; }
    QString lastProblem() const { return problem_; }
    // The results' table, the form's field of each wall column, the layers.
    QTableWidget* resultsTable() const { return results_; }
    QLineEdit* fieldEdit(physics::Column column) const;
    QTableWidget* layersTable() const { return layers_; }
    int layerCount() const;

    void addLayer();
    void removeLayer();
    void moveLayer(int by);

    // Texts a front end types: the field's text, then everything again.
    void setText(std::size_t field, const QString& text);
    // The same, typed in `box`, which tells a screen reader of a changed
    // verdict where no control has the focus.
    void setTextFrom(QWidget* box, std::size_t field, const QString& text);

protected:
    void showEvent(QShowEvent* event) override;

private:
    void buildMenus();
    QWidget* buildForm();
    QWidget* buildLayers();
    QWidget* buildResults();
    void recompute();
    void showLayers();
    void showResults();
    void fail(const QString& problem);
    void chooseOpen();
    void chooseSaveAs();
    void choosePrint();
    void chooseMaterials();
    void chooseClimate();
    void setRowCount(int rows);
    std::vector<std::size_t> fieldsToWrite() const;
    void updateCaption();

    Texts texts_;
    Presence present_{};
    physics::WallEntry entry_;
    physics::Evaluation evaluation_;
    std::optional<physics::MaterialsFile> materials_;
    std::optional<physics::ClimateYear> climate_;
    QString materialsPath_, climatePath_;
    std::optional<WallFile> file_;
    std::size_t row_ = 0;
    bool modified_ = false;
    QString problem_;
    QPointer<QWidget> editedFrom_; // the box of the last edit
    QStringList lastVerdicts_;
    std::string drawn_;      // what the drawings were last made from
    unsigned dataFiles_ = 0; // counts the materials and climate files taken     // the verdicts
                             // last shown, to tell which changed

    std::array<QLineEdit*, physics::kWallColumns> fields_{};
    QTableWidget* layers_ = nullptr;
    QTableWidget* results_ = nullptr;
    QTextEdit* verdicts_ = nullptr;
    QLabel* headline_ = nullptr;
    DrawingView* section_ = nullptr;
    DrawingView* glaser_ = nullptr;
    QStringListModel* materialNames_ = nullptr;
    bool showing_ = false; // while the window sets its own boxes
    bool stale_ = true;    // the boxes and drawings are behind the texts, the window hidden
};

} // namespace brivanto::verifiche
