#pragma once
// TqorClickableLabel: a label that acts as a link, a drop-down menu, a help button or the header of
// a fold-out panel.
//
// - A click (mouse released over it, or its accelerator key "&x" with `ShowAccelChar`) runs
//   `OnClick`; with a TqorPanel as `FocusControl` it folds or unfolds that panel (and the window
//   being shown once folds it, so such panels start folded).
// - With a `DropDownMenu`, pressing the mouse opens the menu at once, 2 pixels right of and below
//   the label's bottom-left corner. Menu entries without a handler of their own and without
//   sub-entries (also one level down) run the label's entry handler: with `ActAsComboToEdit` and
//   a line edit or combo box as `FocusControl` the entry's status tip (its hint), else its text,
//   goes into that control; otherwise an entry with a hint "short|long" shows the short part, a
//   line break and the long part as a message, and an entry with a non-zero "Tag" property and
//   no sub-entries opens that help topic as a pop-up (kind "pomoc", see qorColorButton.h).
// - A caption "name|value" shows the name on the left and the value right-aligned.
#include <QColor>
#include <QMenu>
#include <QPointer>
#include <QWidget>

#include "ui/qorPanel.h"
#include "ui/qorTabSetFlat.h"

class QAction;

class TqorClickableLabel : public QWidget {
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ AutoSize WRITE setAutoSize)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool ActAsComboToEdit READ ActAsComboToEdit WRITE setActAsComboToEdit)
    Q_PROPERTY(bool Border READ Border WRITE setBorder)
    Q_PROPERTY(bool HtmlAware READ HtmlAware WRITE setHtmlAware)
    Q_PROPERTY(bool HtmlCenterText READ HtmlCenterText WRITE setHtmlCenterText)
    Q_PROPERTY(int InnerBorder READ InnerBorder WRITE setInnerBorder)
    Q_PROPERTY(bool DotLeft READ DotLeft WRITE setDotLeft)
    Q_PROPERTY(bool DownLine READ DownLine WRITE setDownLine)
    Q_PROPERTY(bool ArrowRight READ ArrowRight WRITE setArrowRight)
    Q_PROPERTY(bool ArrowRightDouble READ ArrowRightDouble WRITE setArrowRightDouble)
    Q_PROPERTY(bool DropArrowRight READ DropArrowRight WRITE setDropArrowRight)
    Q_PROPERTY(bool Hover READ Hover WRITE setHover)
    Q_PROPERTY(bool HoverUnderline READ HoverUnderline WRITE setHoverUnderline)
    Q_PROPERTY(QColor HoverFontColor READ HoverFontColor WRITE setHoverFontColor)
    Q_PROPERTY(QWidget* FocusControl READ FocusControl WRITE setFocusControl)
    Q_PROPERTY(QMenu* DropDownMenu READ DropDownMenu WRITE setDropDownMenu)
    Q_PROPERTY(bool ShowAccelChar READ ShowAccelChar WRITE setShowAccelChar)
    Q_PROPERTY(bool Transparent READ Transparent WRITE setTransparent)
    Q_PROPERTY(bool WordWrap READ WordWrap WRITE setWordWrap)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(QColor FontColor READ FontColor WRITE setFontColor)
    Q_PROPERTY(TqorPanel::TAlign Align READ Align WRITE setAlign)
public:
    explicit TqorClickableLabel(QWidget* parent = nullptr);
    ~TqorClickableLabel() override;

    bool AutoSize() const { return autoSize_; }
    void setAutoSize(bool on);
    QString Caption() const { return caption_; }
    void setCaption(const QString& c);
    bool ActAsComboToEdit() const { return actAsComboToEdit_; }
    void setActAsComboToEdit(bool on) { actAsComboToEdit_ = on; }
    bool Border() const { return border_; }
    void setBorder(bool on);
    bool HtmlAware() const { return htmlAware_; }
    void setHtmlAware(bool on);
    bool HtmlCenterText() const { return htmlCenterText_; }
    void setHtmlCenterText(bool on);
    int InnerBorder() const { return innerBorder_; }
    void setInnerBorder(int b);
    bool DotLeft() const { return dotLeft_; }
    void setDotLeft(bool on);
    bool DownLine() const { return downLine_; }
    void setDownLine(bool on);
    bool ArrowRight() const { return arrowRight_; }
    void setArrowRight(bool on);
    bool ArrowRightDouble() const { return arrowRightDouble_; }
    void setArrowRightDouble(bool on);
    bool DropArrowRight() const { return dropArrowRight_; }
    void setDropArrowRight(bool on);
    bool Hover() const { return hover_; }
    void setHover(bool on);
    bool HoverUnderline() const { return hoverUnderline_; }
    void setHoverUnderline(bool on);
    // The font colour while the mouse is over a hover label (none: the font colour stays).
    QColor HoverFontColor() const { return hoverFontColor_; }
    void setHoverFontColor(const QColor& c);
    QWidget* FocusControl() const { return focusControl_; }
    void setFocusControl(QWidget* w);
    QMenu* DropDownMenu() const;
    void setDropDownMenu(QMenu* m);
    bool ShowAccelChar() const { return showAccelChar_; }
    void setShowAccelChar(bool on);
    bool Transparent() const { return transparent_; }
    void setTransparent(bool on);
    bool WordWrap() const { return wordWrap_; }
    void setWordWrap(bool on);
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);
    QColor Color() const { return color_; }
    void setColor(const QColor& c);
    QColor FontColor() const;
    void setFontColor(const QColor& c);
    TqorPanel::TAlign Align() const { return align_; }
    void setAlign(TqorPanel::TAlign a);

    TNotifyEvent OnClick;

    bool MouseOver() const { return mouseOver_; }
    bool Pressed() const { return pressed_; }
    // The face colour for the current state.
    QColor KolorPowierzchni() const;
    // The click: folds or unfolds a TqorPanel `FocusControl`, then `OnClick`.
    virtual void Click();
    void OtworzMenu();
    // What the window does once it is built (a fold-out panel is folded). Runs by itself when the
    // label is first shown.
    void Loaded();
    // The entry handler of the drop-down menu (see the header comment).
    void ObsluzPozycje(QAction* a);
    // The box and the text parts as drawn (for the name|value caption: the name's and the value's
    // boxes), in client coordinates.
    struct Uklad {
        QRect tekst;          // the text box after every reservation
        QRect nazwa;          // the name (or the whole caption) as drawn
        QRect wartosc;        // the value of a "name|value" caption, else empty
        QString wartoscNapis; // the value with its ending
    };
    Uklad UkladTekstu() const;
    // The height the drawn text needs (4 more with `Border`).
    int WysokoscTekstu() const;

    QSize sizeHint() const override;
    // A word-wrapped or markup label with `AutoSize` tells Qt layouts its height for a width.
    bool hasHeightForWidth() const override;
    int heightForWidth(int w) const override;

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void changeEvent(QEvent* e) override;

private Q_SLOTS:
    void przyWyborzePozycji();

private:
    void odswiezSkrot();
    void dopasujRozmiar();
    int wysokoscDlaSzerokosci(int szerokosc) const;
    QFont czcionkaRysowania() const;
    QString koncowka() const;

    bool autoSize_ = true;
    QString caption_;
    bool actAsComboToEdit_ = false, border_ = false, htmlAware_ = false, htmlCenterText_ = false;
    int innerBorder_ = 0;
    bool dotLeft_ = false, downLine_ = false, arrowRight_ = false, arrowRightDouble_ = false, dropArrowRight_ = false;
    bool hover_ = false, hoverUnderline_ = true;
    QColor hoverFontColor_;
    QPointer<QWidget> focusControl_;
    QPointer<QMenu> menu_;
    bool showAccelChar_ = true, transparent_ = false, wordWrap_ = false;
    Qt::Alignment alignment_ = Qt::AlignLeft | Qt::AlignVCenter;
    QColor color_;
    TqorPanel::TAlign align_ = TqorPanel::alNone;
    bool mouseOver_ = false, pressed_ = false, zaladowany_ = false;
    int skrot_ = 0;
};
