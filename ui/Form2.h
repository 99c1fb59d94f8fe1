#pragma once
// The materials catalogue window.
//
// Two lifetimes: the Form2 object, with the catalogue table, is made at the first
// opening and lasts until the program ends; the window and its controls are made
// at each opening (the load, which reads "Materiali.txt") and destroyed at each
// closing (the unload). Every way of closing enables the main window again.

#include "catalogue/Catalogue.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QGroupBox;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;

namespace brivanto {

class Form2Window;

struct Form2Controls {
    QListWidget* List1 = nullptr;
    QPushButton* Command2 = nullptr; // "ESCI"
    QGroupBox* Frame1 = nullptr;
    QLineEdit* TMateriale = nullptr;
    QLineEdit* LambaMateriale = nullptr;
};

class Form2 : public QObject {
    Q_OBJECT

public:
    // mainWindow is the window to enable again at each closing; it is not the
    // catalogue window's owner.
    explicit Form2(QWidget* mainWindow);
    ~Form2() override;

    // Shows the window modeless and without an owner, loading it first when it
    // is not loaded: window and controls made, "Materiali.txt" read (with its
    // "ERRORE" boxes), then the window shown with the focus on the list.
    void Show();

    bool isLoaded() const { return !window_.isNull(); }
    // The window while it is loaded, else nullptr; its controls likewise.
    QWidget* window() const;
    const Form2Controls& controls() const { return c_; }
    const catalogue::Table& table() const { return *table_; }

signals:
    // The window has been unloaded, by "ESCI" or any other closing.
    void unloaded();

private:
    friend class Form2Window;

    void Form_Load();
    void PresentaMateriali();
    void List1_Click();
    void Command2_Click();
    void Form_Unload();

    QPointer<QWidget> mainWindow_;
    std::unique_ptr<catalogue::Table> table_;
    QPointer<QWidget> window_; // a Form2Window
    Form2Controls c_;
};

} // namespace brivanto
