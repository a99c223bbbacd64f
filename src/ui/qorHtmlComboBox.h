#pragma once
// TqorHTMLComboBox: a combo box whose items are markup texts (print/rysujhtml.h) with clickable
// links, each item with an optional attached object.
#include <QColor>
#include <QComboBox>
#include <QPixmap>

#include "ui/qorHtmlListBox.h"

class TqorHTMLComboBox : public QComboBox {
    Q_OBJECT
    Q_PROPERTY(int EditHeight READ EditHeight WRITE setEditHeight)
    Q_PROPERTY(int DropWidth READ DropWidth WRITE setDropWidth)
    Q_PROPERTY(int DropHeight READ DropHeight WRITE setDropHeight)
    Q_PROPERTY(QColor URLColor READ URLColor WRITE setURLColor)
    Q_PROPERTY(bool SelectionInvisible READ SelectionInvisible WRITE setSelectionInvisible)
    Q_PROPERTY(QColor SelectionColor READ SelectionColor WRITE setSelectionColor)
    Q_PROPERTY(QColor SelectionFontColor READ SelectionFontColor WRITE setSelectionFontColor)
public:
    explicit TqorHTMLComboBox(QWidget* parent = nullptr);

    int EditHeight() const;
    void setEditHeight(int h);
    int DropWidth() const { return dropWidth_; } // 0: the control's width
    void setDropWidth(int w) { dropWidth_ = w; }
    int DropHeight() const { return dropHeight_; }
    void setDropHeight(int h) { dropHeight_ = h; }
    QColor URLColor() const { return wyglad_.kolorUrl; }
    void setURLColor(const QColor& c);
    bool SelectionInvisible() const { return wyglad_.zaznaczenieNiewidoczne; }
    void setSelectionInvisible(bool on);
    QColor SelectionColor() const;
    void setSelectionColor(const QColor& c);
    QColor SelectionFontColor() const;
    void setSelectionFontColor(const QColor& c);
    QList<QPixmap> Images;

    int Dodaj(const QString& tekst, const QVariant& obiekt = QVariant());
    QVariant WybranyObiekt() const;
    // The height of item `i` (markup height + 4); the edit height for -1 or beyond the items.
    int WysokoscPozycji(int i) const;

    // Asks for a text ("Wyszukaj", "Podaj szukany ciąg znaków", the last search text of these
    // controls) and selects the first item whose visible text or attached object's export text
    // (ui/qorLuEd.h) contains it, ignoring case. Empty answer: false. No match: raises
    // "Nic nie znalazłem!". Found: selects it, emits Zmiana(nullptr) and returns true.
    bool Szukaj();

    // The link target of the current item's markup under `punkt` (widget coordinates); null when none.
    QString LinkPod(const QPoint& punkt) const;

    void showPopup() override;
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void OnAnchorClick(TqorHTMLComboBox* kontrolka, int indeks, const QString& cel);
    void OnAnchorEnter(TqorHTMLComboBox* kontrolka, int indeks, const QString& cel);
    // The change handler: `nadawca` is the control for the user's choice, nullptr for a choice made
    // by the program (Szukaj).
    void Zmiana(QObject* nadawca);

protected:
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    QRect obszarBiezacej() const;
    qor::ui::WygladHtml wyglad_;
    qor::ui::TqorHtmlDelegat* delegat_;
    int editHeight_ = 0;
    int dropWidth_ = 0;
    int dropHeight_ = 200;
};

namespace qor::ui {
// The last search text of the HTML combo boxes (for the whole run).
QString OstatnieWyszukiwanieHtmlCombo();
void UstawOstatnieWyszukiwanieHtmlCombo(const QString& t);
} // namespace qor::ui
