#pragma once
// The information texts of the main window, kept in step with the map state.
//
// It shows, in widgets the window's layout made (karvo_ui.h):
//   lbInfo1   "%d zazn." after every marking; the county's "Nazwa, Miasto" when one becomes current
//   lbInfo2   "miasto %s na prawach powiatu" or "powiat %s z siedzibą w(e) %s"
//   lbInfo3   the voivodeship's name
//   mInfo     the three on one line, and as its hint on three
//   lbMiasta, lbGminy  the towns and communes of a county or a voivodeship (`DodajListyPowiatu`)
//   lbStan    the status of the last search, click or command: a new current county or new marks
//             replace it (the county's description, "%d zazn." for marks without a current
//             county, nothing when nothing is selected)
// With nothing selected every text is empty (no separators left standing alone).
// It follows the state's signals: "marks changed" and "current county changed" set the texts,
// "county tree replaced" empties texts and lists (they may name counties about to be freed).
#include <QFont>
#include <QHash>
#include <QList>
#include <QImage>
#include <QLabel>
#include <QObject>
#include <QPlainTextEdit>
#include <QPoint>
#include <QPointer>
#include <QSize>

class QLabel;
class QPainter;
class QPlainTextEdit;
class TPowiat;
class TqorHTMListbox;

namespace qor::mapa {

class TStanMapy;

// A word-wrapped label of the panel (lbInfo1..lbInfo3) that keeps its measures per text: the
// layouts ask a label many times for its size at several widths, and a plain QLabel lays its text
// out anew every time. Measured once per county's text and kept (bounded; dropped when the font
// or the style changes). Its picture is kept the same way: a text drawn once at a size is
// copied on the next repaints (a county's texts come back as the user moves between counties,
// and the panel's layout repaints every label it moves), instead of laid out and drawn again.
class TEtykietaPanelu : public QLabel {
public:
    using QLabel::QLabel;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;
    int heightForWidth(int szerokosc) const override;

protected:
    void changeEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    struct Miary {
        QSize rozmiar, najmniejszy;
        QHash<int, int> wysokosci; // width -> height
    };
    Miary& miary() const;
    mutable QHash<QString, Miary> miary_;
    // The label drawn on transparency per text, for one size and device pixel ratio each.
    struct Obraz {
        QSize rozmiar;
        qreal dpr = 0;
        QImage obraz;
    };
    bool obrazMozliwy() const;
    void rysujTekst(QPainter& p) const;
    QHash<QString, Obraz> obrazy_;
};

// The text of a memo replaced, its cursor at the start and the start in view, as setPlainText
// followed by a cursor set at the start leaves it, without measuring the new text once more for
// the cursor.
void ZastapTekstPola(QPlainTextEdit& pole, const QString& tekst);

// The county in one line, as the status bar shows it: "powiat bolesławiecki, siedziba:
// Bolesławiec, województwo dolnośląskie" ("Wrocław, miasto na prawach powiatu, ..."); empty for none.
QString OpisWPasku(const TPowiat* p);

class TPanelInformacji : public QObject {
    Q_OBJECT
public:
    struct Kontrolki {
        QLabel* lbInfo1 = nullptr;
        QLabel* lbInfo2 = nullptr;
        QLabel* lbInfo3 = nullptr;
        QPlainTextEdit* mInfo = nullptr;
        TqorHTMListbox* lbMiasta = nullptr;
        TqorHTMListbox* lbGminy = nullptr;
        QLabel* lbStan = nullptr; // in the status bar
    };
    TPanelInformacji(TStanMapy& stan, const Kontrolki& k, QObject* parent = nullptr);

    // The texts of a county (none, or one without a voivodeship: the empty texts).
    void PokazInformacje(TPowiat* p);
    // The towns and communes of a county added to lbMiasta / lbGminy (a city county: its city).
    void DodajListyPowiatu(TPowiat* p);
    // The lists emptied and set to take many lines at once; `KoniecList` sorts and fits them once
    // (each of them would otherwise re-sort and re-measure all its items after every line).
    void PoczatekList();
    void KoniecList();
    // The status text replaced (a search's own report, a command's outcome; empty clears it).
    void UstawStan(const QString& tekst);
    // "Odśwież dane": no current county, nothing marked, the lists and the status empty.
    void Wyczysc();

protected:
    // The memo's pictures (see below).
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void stanZaznaczenia();
    // The memo drawn once per text and kept: a county's texts come back as the user moves
    // between counties, and drawing the memo's lines costs as much as the rest of the panel.
    // A picture is kept for everything the drawing depends on (text, size, pixel ratio, palette,
    // font, scrolling, state); it is drawn when the window is about to paint a memo whose
    // contents changed, and copied by the memo's paints. A selection, extra selections or a background that is not opaque: drawn
    // the usual way always.
    struct StanPola {
        QString tekst;
        QSize rozmiar;
        qreal dpr = 0;
        int dpiX = 0, dpiY = 0;
        qint64 paleta = 0, paletaWidoku = 0;
        QFont czcionka;
        QPoint przewiniecie;
        bool aktywne = false, wlaczone = false, fokus = false;
        bool operator==(const StanPola& s) const;
    };
    bool stanPola(StanPola& s) const;
    void zapamietajObrazPola();
    struct ObrazPola {
        StanPola stan;
        QImage obraz;
    };
    QList<ObrazPola> obrazyPola_; // the newest last
    void sledzOkno();
    QPointer<QWidget> okno_; // the memo's window, whose repaints are followed
    QPointer<QPlainTextEdit> pole_;
    bool rysujePole_ = false;
    bool obrazPotrzebny_ = false; // the memo's contents or state changed since its last picture
    TStanMapy& stan_;
    Kontrolki k_;
};

} // namespace qor::mapa
