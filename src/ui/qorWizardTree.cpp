#include "ui/qorWizardTree.h"

#include <QFontMetrics>
#include <QPainter>

#include "ui/qorTabSetFlat.h"

namespace {
constexpr int kMargines = 4;
constexpr int kOdstep = 4;
} // namespace

TQorWizardTree::TQorWizardTree(QWidget* parent)
    : QWidget(parent),
      items_{QStringLiteral("Start"), QStringLiteral("First Page"), QStringLiteral("Second Page"), QStringLiteral("Finish")}
{
}

void TQorWizardTree::setItems(const QStringList& items)
{
    items_ = items;
    if (itemIndex_ >= int(items_.size())) itemIndex_ = int(items_.size()) - 1;
    updateGeometry();
    update();
}

void TQorWizardTree::setItemIndex(int i)
{
    if (i < -1 || i >= int(items_.size())) return;
    if (i == itemIndex_) return;
    itemIndex_ = i;
    update();
}

TqorTabSet* TQorWizardTree::TabSet() const { return qobject_cast<TqorTabSet*>(tabSet_.data()); }
TqorTabSetFlat* TQorWizardTree::TabSetFlat() const { return qobject_cast<TqorTabSetFlat*>(tabSetFlat_.data()); }

void TQorWizardTree::wypelnijZNotesu(const QStringList& dlugie, bool udane)
{
    if (!udane) {
        setItems({QStringLiteral("Start"), QStringLiteral("..."), QStringLiteral("Koniec")});
        return;
    }
    QStringList l = dlugie;
    while (l.size() < 3) l << QStringLiteral("(%1)").arg(l.size() + 1);
    setItems(l);
}

static QStringList dlugieCzesci(const QStackedWidget* n)
{
    QStringList l;
    for (int i = 0; i < n->count(); ++i) l << qor::DlugaCzesc(qor::NazwaStrony(n->widget(i)));
    return l;
}

void TQorWizardTree::setTabSet(TqorTabSet* t)
{
    tabSet_ = t;
    if (t && t->Notebook()) wypelnijZNotesu(dlugieCzesci(t->Notebook()), true);
    if (t) setItemIndex(t->TabIndex());
}

void TQorWizardTree::setTabSetFlat(TqorTabSetFlat* t)
{
    tabSetFlat_ = t;
    if (!t) return;
    if (t->Notebook()) wypelnijZNotesu(dlugieCzesci(t->Notebook()), true);
    else wypelnijZNotesu({}, false);
    setItemIndex(t->TabIndex());
}

void TQorWizardTree::setColor(const QColor& c)
{
    color_ = c;
    update();
}

void TQorWizardTree::setAlignment(Qt::Alignment a)
{
    alignment_ = a;
    update();
}

void TQorWizardTree::setAlign(TqorPanel::TAlign a)
{
    align_ = a;
    if (auto* p = qobject_cast<TqorPanel*>(parentWidget())) p->Realign();
}

QString TQorWizardTree::napis(int i) const { return i == itemIndex_ ? QStringLiteral("» ") + items_.at(i) : items_.at(i); }

QRect TQorWizardTree::ItemRect(int i) const
{
    if (i < 0 || i >= int(items_.size())) return QRect();
    const QRect obszar = rect().adjusted(kMargines, kMargines, -kMargines, -kMargines);
    int y = obszar.top();
    for (int k = 0; k <= i; ++k) {
        QFont f = font();
        if (k == itemIndex_) f.setBold(true);
        const QRect r = QFontMetrics(f).boundingRect(QRect(obszar.left(), y, obszar.width(), 100000), Qt::TextWordWrap | int(alignment_),
                                                     napis(k));
        if (k == i) return QRect(obszar.left(), y, obszar.width(), r.height());
        y += r.height() + kOdstep;
    }
    return QRect();
}

QSize TQorWizardTree::sizeHint() const
{
    const QRect ostatni = ItemRect(int(items_.size()) - 1);
    return QSize(150, (ostatni.isValid() ? ostatni.bottom() + 1 : 0) + kMargines);
}

void TQorWizardTree::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.fillRect(rect(), Color());
    p.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    for (int i = 0; i < int(items_.size()); ++i) {
        QFont f = font();
        if (i == itemIndex_) f.setBold(true);
        p.setFont(f);
        // Word-wrapped and not clipped: a long step may run past the box.
        const QRect r = ItemRect(i);
        p.drawText(QRect(r.left(), r.top(), r.width(), 100000), Qt::TextWordWrap | int(alignment_), napis(i));
    }
}
