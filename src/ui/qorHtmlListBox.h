#pragma once
#include <memory>
// TqorHTMListbox: the list box whose items are small texts in the program's markup (print/rysujhtml.h),
// with an invisible-selection mode and, aligned to the top or bottom of its parent, a height that
// always fits all its items. Also the pieces shared by every markup list of the framework: the
// item painter (TqorHtmlDelegat), link opening, and item search.
#include <QColor>
#include <QHash>
#include <QListWidget>
#include <QPixmap>
#include <QStyledItemDelegate>
#include <QUrl>
#include <functional>

namespace qor::ui {

// Colours and look of a markup list. Invalid colours mean the palette's own.
struct WygladHtml {
    QColor kolor;               // the control's colour (palette Base)
    QColor kolorCzcionki;       // the font colour (palette Text)
    QColor kolorZaznaczenia;    // SelectionColor (palette Highlight)
    QColor czcionkaZaznaczenia; // SelectionFontColor (palette HighlightedText)
    QColor kolorUrl = QColor(0, 0, 255);
    bool zaznaczenieNiewidoczne = false;    // SelectionInvisible
    bool ramkaZamiastTla = false;           // with SelectionInvisible only a frame marks the selected item
    int odstepX = 0;                        // markup drawn this many pixels right of the item's left edge
    int dodatekWysokosci = 2;               // item height = markup height + this
    QColor tloZaznaczonego;                 // when valid: fill of a selected item regardless of the above
    QColor tloNiezaznaczonego;              // when valid: fill of an unselected item
    QColor czcionkaStala;                   // when valid: text (and links) always in this colour
    int marginesLewy = 0;                   // room kept on the left (check boxes)
    const QList<QPixmap>* obrazy = nullptr; // the image list for "<img src="idx:N">"
};

// Draws items (their DisplayRole text) as markup and measures them across the view's width.
class TqorHtmlDelegat : public QStyledItemDelegate {
    Q_OBJECT
public:
    TqorHtmlDelegat(const WygladHtml* wyglad, QObject* parent);
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;
    QSize sizeHint(const QStyleOptionViewItem& opt, const QModelIndex& idx) const override;
    // The link target under `punkt` (view coordinates) of the item in `prostokat`; null when none.
    QString linkW(const QString& tekst, const QRect& prostokat, const QPoint& punkt, const QFont& font) const;
    // The rectangle the markup of an item occupies inside the item's rectangle.
    QRect obszarTekstu(const QRect& prostokat) const;

private:
    const WygladHtml* w_;
    // The items' layouts, made once per text, width, font and colours and kept (a list filled
    // again with the same items, the towns of a county chosen again, is measured and drawn from
    // them). Bounded; dropped when full.
    struct Pamiec;
    std::shared_ptr<Pamiec> pamiec_;
};

// Opens a link target with the desktop's URL handler when it is a web or mail address
// ("://" or "mailto:"); returns false for any other target (the caller's handler gets it).
// Only http, https, ftp and mailto addresses are handed to the desktop; other "://" targets
// (file://, custom schemes) are not opened, since list texts may come from data files.
bool OtworzOdnosnik(const QString& cel);
// Whether a target is one the desktop would open (the "://" or "mailto:" rule above).
bool JestOdnosnikiemPulpitu(const QString& cel);
// Replaces the desktop URL handler (tests); nullptr restores QDesktopServices::openUrl.
void UstawOtwieraczOdnosnikow(std::function<bool(const QUrl&)> otwieracz);

// Whether `szukany` occurs in the visible text of a markup item (tags dropped, hidden keys kept),
// without regard to letter case.
bool ZawieraTekst(const QString& pozycja, const QString& szukany);

} // namespace qor::ui

class TqorHTMListbox : public QListWidget {
    Q_OBJECT
    Q_PROPERTY(bool SelectionInvisible READ SelectionInvisible WRITE setSelectionInvisible)
    Q_PROPERTY(int Align READ Align WRITE setAlign)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(QColor SelectionColor READ SelectionColor WRITE setSelectionColor)
    Q_PROPERTY(QColor SelectionFontColor READ SelectionFontColor WRITE setSelectionFontColor)
    Q_PROPERTY(QColor URLColor READ URLColor WRITE setURLColor)
    Q_PROPERTY(bool Sorted READ Sorted WRITE setSorted)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
public:
    // The framework's alignment values (the same numbers as TqorPanel::TAlign).
    enum { alNone = 0, alTop = 1, alBottom = 2, alLeft = 3, alRight = 4, alClient = 5 };

    explicit TqorHTMListbox(QWidget* parent = nullptr);
    ~TqorHTMListbox() override;

    bool SelectionInvisible() const { return wyglad_.zaznaczenieNiewidoczne; }
    void setSelectionInvisible(bool on); // repaints
    int Align() const { return align_; }
    void setAlign(int a);
    QColor Color() const;
    void setColor(const QColor& c);
    QColor FontColor() const;
    void setFontColor(const QColor& c);
    QColor SelectionColor() const;
    void setSelectionColor(const QColor& c);
    QColor SelectionFontColor() const;
    void setSelectionFontColor(const QColor& c);
    QColor URLColor() const { return wyglad_.kolorUrl; }
    void setURLColor(const QColor& c);
    bool Sorted() const { return sorted_; }
    void setSorted(bool on);

    // The ordinary item operations.
    int Dodaj(const QString& tekst, const QVariant& obiekt = QVariant()); // index of the new item
    void Wyczysc() { clear(); }
    int Count() const { return count(); }
    QString Tekst(int i) const;
    QVariant Obiekt(int i) const;
    QStringList Teksty() const;
    int ItemIndex() const { return currentRow(); }
    void setItemIndex(int i);

    // The height of one item / of all items across the current width.
    int WysokoscPozycji(int i) const;
    int SumaWysokosci() const;
    // Aligned to the top or bottom: sets the height to the border height plus the sum of the
    // items' heights. Runs by itself whenever items change or the width or font changes.
    void DopasujWysokosc();
    // While held, the height is not fitted after every change (a list filled with many items at
    // once); released, it is fitted once.
    void WstrzymajDopasowanie(bool wstrzymane);

    qor::ui::TqorHtmlDelegat* delegat() const { return delegat_; }
    const qor::ui::WygladHtml& wyglad() const { return wyglad_; }
    // The image list for "<img src="idx:N">" in the items.
    QList<QPixmap> Images;

Q_SIGNALS:
    // A link in an item was clicked and it is not a web or mail address (those open by themselves).
    void OnAnchorClick(TqorHTMListbox* lista, int indeks, const QString& cel);

protected:
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    void zaplanujDopasowanie();
    qor::ui::WygladHtml wyglad_;
    qor::ui::TqorHtmlDelegat* delegat_;
    int align_ = alNone;
    bool sorted_ = false;
    bool wDopasowaniu_ = false;
    bool dopasowanieWstrzymane_ = false;
    // Measured item heights and their sum for the width `szerokoscSumy_` (-1: not measured).
    bool sumaWazna() const;
    void uniewaznijSume() const;
    int zmierzPozycje(int i) const;
    int zmierzPozycje(int i, const QStyleOptionViewItem& opt) const;
    mutable QHash<const QListWidgetItem*, int> wysokosci_;
    mutable int suma_ = 0;
    mutable int szerokoscSumy_ = -1;
    int ostatniaSzerokosc_ = -1;
};
