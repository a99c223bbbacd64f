#pragma once
// TeQorCabRozpakuj: the restore window of one big copy ("Które pliki z tej kopii chcesz
// odtworzyć?"). A thin shell over TOdtwarzanieKopii (app/odtwarzanie.h): the check list lbPliki
// shows its lines, bOdtworz restores the ticked ones, the "jako" link of a line restores that file.
#include <QDialog>
#include <memory>

#include "app/odtwarzanie.h"

class QLabel;
class QPushButton;
class TqorHtmlCheckListBox;

namespace qor {

class TeQorCabRozpakuj : public QDialog {
    Q_OBJECT
public:
    explicit TeQorCabRozpakuj(const QString& archiwum, QWidget* parent = nullptr);
    ~TeQorCabRozpakuj() override;

    // Fills the list (on show); raises qor::Blad when the archive cannot be read.
    void Wypelnij();
    void bOdtworzClick();
    void lbPlikiAnchorClick(const QString& cel);
    TOdtwarzanieKopii& Odtwarzanie() { return *odtwarzanie_; }

    QLabel* lbPytanie;
    QLabel* lbNazwaKopii;
    TqorHtmlCheckListBox* lbPliki;
    QPushButton* bZamknij;
    QPushButton* bOdtworz;

private:
    std::unique_ptr<TOdtwarzanieKopii> odtwarzanie_;
};

// Shows the window modally; true when at least one file was restored.
bool PokazOknoOdtwarzania(const QString& archiwum);

} // namespace qor
