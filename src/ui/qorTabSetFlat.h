#pragma once
// Tab strips that drive a page stack (the "notebook"): the flat strip TqorTabSetFlat, drawn by
// the framework itself, and the classic tab set TqorTabSet on the toolkit's tab bar.
//
// A notebook is a QStackedWidget; the name of each page is its window title, made of a caption,
// a "|" and a description ("<" counts as "|"). The caption labels the tab, the description
// (the long part) describes the page: an info label linked to the strip shows it, and a wizard
// step list (TQorWizardTree) lists it.
//
// Selecting a tab ("tab click"): the notebook shows the page of that index, `Notebook2` too when
// it has such a page, the info label takes the long part of the current page's name, every
// TQorWizardTree of the same window linked to the strip marks that step, then `OnClick` runs.
#include <QColor>
#include <QPointer>
#include <QStackedWidget>
#include <QStringList>
#include <QTabBar>
#include <QWidget>
#include <functional>

#include "ui/qorPanel.h"

namespace qor {

// The page name with every "<" turned into "|".
QString NazwaStrony(const QWidget* strona);
// The part before the first "|" (the whole name without one).
QString KrotkaCzesc(const QString& nazwa);
// The part after the first "|" (the whole name without one).
QString DlugaCzesc(const QString& nazwa);
// The tab captions of a notebook's pages.
QStringList KrotkieNazwyStron(const QStackedWidget* notes);
// Puts a text into a control's caption: its "Caption" property, a QLabel's text, else "text".
void UstawNapisKontrolki(QWidget* w, const QString& tekst);

} // namespace qor

// The event of a click on a control of the framework.
using TNotifyEvent = std::function<void(QObject* Sender)>;

class TqorTabSetFlat : public QWidget {
    Q_OBJECT
public:
    enum tQorTabStyle { Gorny, Dolny };
    Q_ENUM(tQorTabStyle)

private:
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex NOTIFY TabIndexChanged)
    Q_PROPERTY(tQorTabStyle QorStyle READ QorStyle WRITE setQorStyle)
    Q_PROPERTY(int Margin READ Margin WRITE setMargin)
    Q_PROPERTY(int TextMargin READ TextMargin WRITE setTextMargin)
    Q_PROPERTY(int StartMargin READ StartMargin WRITE setStartMargin)
    Q_PROPERTY(int EndMargin READ EndMargin WRITE setEndMargin)
    Q_PROPERTY(bool FrameStyle READ FrameStyle WRITE setFrameStyle)
    Q_PROPERTY(bool Hover READ Hover WRITE setHover)
    Q_PROPERTY(bool DownLine READ DownLine WRITE setDownLine)
    Q_PROPERTY(QColor DownLineColor READ DownLineColor WRITE setDownLineColor)
    Q_PROPERTY(QColor SelectedColor READ SelectedColor WRITE setSelectedColor)
    Q_PROPERTY(QColor SelectedFontColor READ SelectedFontColor WRITE setSelectedFontColor)
    Q_PROPERTY(QColor UnselectedColor READ UnselectedColor WRITE setUnselectedColor)
    Q_PROPERTY(QColor UnselectedFontColor READ UnselectedFontColor WRITE setUnselectedFontColor)
    Q_PROPERTY(int VisibleTabs READ VisibleTabs)
    Q_PROPERTY(QStackedWidget* Notebook READ Notebook WRITE setNotebook)
    Q_PROPERTY(QStackedWidget* Notebook2 READ Notebook2 WRITE setNotebook2)
    Q_PROPERTY(QWidget* InfoLabel READ InfoLabel WRITE setInfoLabel)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(TqorPanel::TAlign Align READ Align WRITE setAlign)

public:
    explicit TqorTabSetFlat(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int TabIndex() const { return tabIndex_; }
    // −1 … count − 1; anything else selects tab 0. Every change runs the tab click.
    void setTabIndex(int i);
    tQorTabStyle QorStyle() const { return styl_; }
    void setQorStyle(tQorTabStyle s);
    int Margin() const { return margin_; }
    void setMargin(int m);
    int TextMargin() const { return textMargin_; }
    void setTextMargin(int m);
    int StartMargin() const { return startMargin_; }
    void setStartMargin(int m);
    int EndMargin() const { return endMargin_; }
    void setEndMargin(int m);
    bool FrameStyle() const { return frameStyle_; }
    void setFrameStyle(bool on);
    bool Hover() const { return hover_; }
    void setHover(bool on);
    bool DownLine() const { return downLine_; }
    void setDownLine(bool on);
    QColor DownLineColor() const { return downLineColor_; }
    void setDownLineColor(const QColor& c);
    QColor SelectedColor() const { return selectedColor_; }
    void setSelectedColor(const QColor& c);
    QColor SelectedFontColor() const { return selectedFontColor_; }
    void setSelectedFontColor(const QColor& c);
    QColor UnselectedColor() const { return unselectedColor_; }
    void setUnselectedColor(const QColor& c);
    QColor UnselectedFontColor() const { return unselectedFontColor_; }
    void setUnselectedFontColor(const QColor& c);
    // How many tabs fit: those whose running total of widths is still below the strip's width.
    int VisibleTabs() const;
    QStackedWidget* Notebook() const { return notebook_; }
    // Rebuilds `Items` from the page names; the tab index is kept when below the new count − 1.
    void setNotebook(QStackedWidget* n);
    QStackedWidget* Notebook2() const { return notebook2_; }
    void setNotebook2(QStackedWidget* n);
    QWidget* InfoLabel() const { return infoLabel_; }
    void setInfoLabel(QWidget* w);
    // The control's colour; until one is set, its parent's.
    QColor Color() const { return color_.isValid() ? color_ : qor::KolorRodzica(this); }
    void setColor(const QColor& c);
    TqorPanel::TAlign Align() const { return align_; }
    void setAlign(TqorPanel::TAlign a);

    int Count() const { return int(items_.size()); }
    // Next and previous tab, wrapping around.
    void NextTab();
    void PreviousTab();
    // The box of tab i in client coordinates (clipped to the client area less `EndMargin`).
    QRect TabRect(int i) const;
    int TabAt(const QPoint& p) const;
    int HoverTab() const { return hoverTab_; }
    // The tab click (see above); runs on every change of `TabIndex`.
    void Click();

    TNotifyEvent OnClick;

    QSize sizeHint() const override;

Q_SIGNALS:
    void TabIndexChanged(int index);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void changeEvent(QEvent* e) override;

private:
    int szerokoscZakladki(int i) const;
    void ustawHover(int i);

    QStringList items_;
    int tabIndex_ = 0;
    tQorTabStyle styl_ = Gorny;
    int margin_ = 5, textMargin_ = 5, startMargin_ = 5, endMargin_ = 0;
    bool frameStyle_ = false, hover_ = true, downLine_ = true;
    QColor downLineColor_, selectedColor_, selectedFontColor_, unselectedColor_, unselectedFontColor_, color_;
    QPointer<QStackedWidget> notebook_, notebook2_;
    QPointer<QWidget> infoLabel_;
    TqorPanel::TAlign align_ = TqorPanel::alTop;
    int hoverTab_ = -1;
};

class TqorTabSet : public QTabBar {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int TabIndex READ TabIndex WRITE setTabIndex)
    Q_PROPERTY(QStackedWidget* Notebook READ Notebook WRITE setNotebook)
    Q_PROPERTY(QStackedWidget* Notebook2 READ Notebook2 WRITE setNotebook2)
    Q_PROPERTY(QWidget* InfoLabel READ InfoLabel WRITE setInfoLabel)
public:
    explicit TqorTabSet(QWidget* parent = nullptr);

    QStringList Items() const;
    void setItems(const QStringList& items);
    int TabIndex() const { return currentIndex(); }
    // Anything below −1 or not below the count selects tab 0.
    void setTabIndex(int i);
    QStackedWidget* Notebook() const { return notebook_; }
    void setNotebook(QStackedWidget* n);
    QStackedWidget* Notebook2() const { return notebook2_; }
    void setNotebook2(QStackedWidget* n);
    QWidget* InfoLabel() const { return infoLabel_; }
    void setInfoLabel(QWidget* w);

    int Count() const { return count(); }
    void NextTab();
    void PreviousTab();
    void Click();

    TNotifyEvent OnClick;

private:
    QPointer<QStackedWidget> notebook_, notebook2_;
    QPointer<QWidget> infoLabel_;
    bool wZmianie_ = false;
};

namespace qor {
// The tab click shared by both strips.
void KlikniecieZakladki(QWidget* pasek, QStackedWidget* notes, QStackedWidget* notes2, QWidget* info, int indeks);
} // namespace qor
