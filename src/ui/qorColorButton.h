#pragma once
// The framework's owner-drawn colour buttons:
//   TqorCustomColorButton  the push button drawn flat in its `Color`, lighter (white: darker) under
//                          the mouse, darker while pressed, its caption in one line or wrapped, or
//                          drawn as markup;
//   TqorColorButton        with the standard button kinds (`Kind`: OK, Anuluj, Pomoc, Tak, ...);
//   TqorDalejWsteczButton  the wizard's forward and back button that steps a tab strip.
//
// A click runs, in order: the button's own action (help, closing its window, the dialog result
// `ModalResult`), `OnClick`, and for the wizard button the step. An error raised by a handler is
// shown in the warning dialog with its text and the wizard stays on its page.
//
// Help goes through the dialog seam as a request of kind "pomoc": fields "kontekst" (int, the
// help context number) and "okienko" (bool, shown as a pop-up). The help context of a control is
// its "HelpContext" property (declared or dynamic); the first non-zero one walking up from the
// control through its parents counts.
#include <QColor>
#include <QPointer>
#include <QPushButton>
#include <functional>

#include "ui/qorPanel.h"
#include "ui/qorTabSetFlat.h"

class QPainter;

namespace qor {

// Draws a caption written in the markup dialect inside `prostokat` (or only measures it);
// returns the size of the drawn block.
QSize RysujNapisHtml(QPainter& p, const QString& tekst, const QRect& prostokat, bool tylkoPomiar = false);

// The help context of `w`: the first non-zero "HelpContext" walking up through its parents, or 0.
int KontekstPomocy(const QWidget* w);
void PokazPomoc(int kontekst, bool okienko);

// Turns every two-character sequence backslash-n into a space (`jednaLinia`) or a line break.
QString NapisPrzycisku(const QString& caption, bool jednaLinia);

} // namespace qor

class TqorCustomColorButton : public QPushButton {
    Q_OBJECT
    Q_PROPERTY(bool SingleLine READ SingleLine WRITE setSingleLine)
    Q_PROPERTY(bool BoldWhenDefault READ BoldWhenDefault WRITE setBoldWhenDefault)
    Q_PROPERTY(bool HtmlAware READ HtmlAware WRITE setHtmlAware)
    Q_PROPERTY(bool HtmlCenterText READ HtmlCenterText WRITE setHtmlCenterText)
    Q_PROPERTY(int InnerBorder READ InnerBorder WRITE setInnerBorder)
    Q_PROPERTY(bool Cancel READ Cancel WRITE setCancel)
    Q_PROPERTY(QString Caption READ Caption WRITE setCaption)
    Q_PROPERTY(bool Default READ Default WRITE setDefault)
    Q_PROPERTY(int ModalResult READ ModalResult WRITE setModalResult)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(bool ParentColor READ ParentColor WRITE setParentColor)
public:
    explicit TqorCustomColorButton(QWidget* parent = nullptr);

    bool SingleLine() const { return singleLine_; }
    void setSingleLine(bool on);
    bool BoldWhenDefault() const { return boldWhenDefault_; }
    void setBoldWhenDefault(bool on);
    bool HtmlAware() const { return htmlAware_; }
    void setHtmlAware(bool on);
    bool HtmlCenterText() const { return htmlCenterText_; }
    void setHtmlCenterText(bool on);
    int InnerBorder() const { return innerBorder_; }
    void setInnerBorder(int b);
    // A cancel button is clicked by the Escape key in its window.
    bool Cancel() const { return cancel_; }
    void setCancel(bool on);
    QString Caption() const { return text(); }
    void setCaption(const QString& c);
    bool Default() const { return default_; }
    void setDefault(bool on);
    // Non-zero: a click ends the button's dialog with this result.
    int ModalResult() const { return modalResult_; }
    void setModalResult(int r) { modalResult_ = r; }
    QColor Color() const { return color_; }
    void setColor(const QColor& c);
    bool ParentColor() const { return parentColor_; }
    void setParentColor(bool on);

    bool MouseOver() const { return hover_; }
    // The face colour for the current state (pressed, under the mouse, plain).
    QColor KolorPowierzchni() const;
    // The box the caption is drawn in.
    QRect ProstokatTekstu() const;

    TNotifyEvent OnClick;

    QSize sizeHint() const override;

protected:
    // The click: the button's own action, then `OnClick`. Derived buttons add their steps.
    virtual void Click();
    bool wykonajZwykleKlikniecie(); // dialog result and OnClick; false when OnClick raised an error
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    bool singleLine_ = true, boldWhenDefault_ = true, htmlAware_ = false, htmlCenterText_ = false;
    int innerBorder_ = 2;
    bool cancel_ = false;
    bool default_ = false; // as set; Qt's dialog may lend the default mark to a focused button
    int modalResult_ = 0;
    QColor color_;
    bool parentColor_ = false;
    bool hover_ = false;
    class QShortcut* skrotAnuluj_ = nullptr;
};

class TqorColorButton : public TqorCustomColorButton {
    Q_OBJECT
public:
    enum TqorBitBtnKind { bkCustom, bkOK, bkCancel, bkHelp, bkYes, bkNo, bkClose, bkAbort, bkRetry, bkIgnore, bkAll };
    Q_ENUM(TqorBitBtnKind)
private:
    Q_PROPERTY(TqorBitBtnKind Kind READ Kind WRITE setKind)
public:
    explicit TqorColorButton(QWidget* parent = nullptr);

    // Custom once `Default`, `Cancel` or `ModalResult` no longer match the kind set.
    TqorBitBtnKind Kind() const;
    // Sets the default and cancel marks, the dialog result and the caption of the kind.
    void setKind(TqorBitBtnKind k);

    static QString NapisRodzaju(TqorBitBtnKind k);
    static int WynikRodzaju(TqorBitBtnKind k);

protected:
    void Click() override;

private:
    TqorBitBtnKind kind_ = bkCustom;
};

class TqorDalejWsteczButton : public TqorCustomColorButton {
    Q_OBJECT
public:
    enum TqorDAlejWstecz { dwDalej, dwWstecz };
    Q_ENUM(TqorDAlejWstecz)
    // The current tab, the button's kind and the allow flag (true on entry).
    using TqorOnDalej = std::function<void(QObject* Sender, int TabIndex, TqorDAlejWstecz Rodzaj, bool& Allow)>;
    // The current tab, the next one (current + 1, may be changed), the allow flag and the kind.
    using TqorOnGetNextTab = std::function<void(QObject* Sender, int TabIndex, int& NextTab, bool& Allow, TqorDAlejWstecz Rodzaj)>;

private:
    Q_PROPERTY(TqorDAlejWstecz Rodzaj READ Rodzaj WRITE setRodzaj)
    Q_PROPERTY(TqorTabSet* TabSet READ TabSet WRITE setTabSet)
    Q_PROPERTY(TqorTabSetFlat* TabSetFlat READ TabSetFlat WRITE setTabSetFlat)
    Q_PROPERTY(bool CalaWstecz READ CalaWstecz WRITE setCalaWstecz)
    Q_PROPERTY(bool AllowFastEnd READ AllowFastEnd WRITE setAllowFastEnd)

public:
    explicit TqorDalejWsteczButton(QWidget* parent = nullptr);

    TqorDAlejWstecz Rodzaj() const { return rodzaj_; }
    void setRodzaj(TqorDAlejWstecz r);
    TqorTabSet* TabSet() const { return tabSet_; }
    void setTabSet(TqorTabSet* t);
    TqorTabSetFlat* TabSetFlat() const { return tabSetFlat_; }
    void setTabSetFlat(TqorTabSetFlat* t);
    // Back goes to the first tab instead of the previous one.
    bool CalaWstecz() const { return calaWstecz_; }
    void setCalaWstecz(bool on);
    // Back on the first tab closes the window; forward on the last tab ends the wizard.
    bool AllowFastEnd() const { return allowFastEnd_; }
    void setAllowFastEnd(bool on) { allowFastEnd_ = on; }

    TqorOnDalej OnDalej;
    TqorOnGetNextTab OnGetNextTab;
    TqorOnDalej OnAfterDalej;
    TNotifyEvent OnAfterFastEnd;

    // The strip the button drives: `TabSetFlat`, else the last flat strip of its window, else
    // `TabSet`, else the last classic tab set of its window (nullptr when there is none).
    QWidget* Pasek() const;
    // The caption for the strip's position.
    QString NapisDlaPozycji() const;
    void UstawNapis();
    // What the window does once it is built: the caption is computed, a back button reads "Anuluj".
    // Runs by itself when the button is first shown.
    void Loaded();

protected:
    void Click() override;
    void showEvent(QShowEvent* e) override;

private:
    bool krok(); // false: the window was closed, nothing more to do
    TqorDAlejWstecz rodzaj_ = dwDalej;
    QPointer<TqorTabSet> tabSet_;
    QPointer<TqorTabSetFlat> tabSetFlat_;
    bool calaWstecz_ = false, allowFastEnd_ = false;
    bool zaladowany_ = false;
};
