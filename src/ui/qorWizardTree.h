#pragma once
// TQorWizardTree: the list of a wizard's steps, one below the other, the current one in bold and
// marked with "» ". Linked to a tab strip (`TabSetFlat`, or `TabSet` with a notebook) it lists the
// long parts of the notebook's page names and follows the strip's tab.
#include <QColor>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include "ui/qorPanel.h"
#include "ui/qorTabSetFlat.h"

class TQorWizardTree : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QStringList Items READ Items WRITE setItems)
    Q_PROPERTY(int ItemIndex READ ItemIndex WRITE setItemIndex)
    Q_PROPERTY(TqorTabSet* TabSet READ TabSet WRITE setTabSet)
    Q_PROPERTY(TqorTabSetFlat* TabSetFlat READ TabSetFlat WRITE setTabSetFlat)
    Q_PROPERTY(QStringList LongItems READ LongItems WRITE setLongItems)
    Q_PROPERTY(QColor Color READ Color WRITE setColor)
    Q_PROPERTY(Qt::Alignment Alignment READ Alignment WRITE setAlignment)
    Q_PROPERTY(TqorPanel::TAlign Align READ Align WRITE setAlign)
public:
    explicit TQorWizardTree(QWidget* parent = nullptr);

    QStringList Items() const { return items_; }
    void setItems(const QStringList& items);
    int ItemIndex() const { return itemIndex_; }
    // −1 … count − 1; other values are ignored.
    void setItemIndex(int i);
    TqorTabSet* TabSet() const;
    // Linking a strip fills `Items` from its notebook (see the header comment).
    void setTabSet(TqorTabSet* t);
    TqorTabSetFlat* TabSetFlat() const;
    void setTabSetFlat(TqorTabSetFlat* t);
    // Kept with the control; drawing does not use them.
    QStringList LongItems() const { return longItems_; }
    void setLongItems(const QStringList& l) { longItems_ = l; }
    // The control's colour; until one is set, its parent's.
    QColor Color() const { return color_.isValid() ? color_ : qor::KolorRodzica(this); }
    void setColor(const QColor& c);
    Qt::Alignment Alignment() const { return alignment_; }
    void setAlignment(Qt::Alignment a);
    TqorPanel::TAlign Align() const { return align_; }
    void setAlign(TqorPanel::TAlign a);

    // The box of item i as drawn now (client coordinates).
    QRect ItemRect(int i) const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void wypelnijZNotesu(const QStringList& dlugie, bool udane);
    QString napis(int i) const;
    QStringList items_;
    int itemIndex_ = 0;
    QPointer<QObject> tabSet_, tabSetFlat_;
    QStringList longItems_;
    QColor color_;
    Qt::Alignment alignment_ = Qt::AlignLeft;
    TqorPanel::TAlign align_ = TqorPanel::alNone;
};
