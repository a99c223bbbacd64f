#include "ui/qorHtmlCheckListBox.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>

namespace {

// Draws the check box the way the base delegate expects it to be clicked, then the markup.
class DelegatZPolem : public qor::ui::TqorHtmlDelegat {
public:
    using TqorHtmlDelegat::TqorHtmlDelegat;
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& idx) const override
    {
        QStyleOptionViewItem o = opt;
        initStyleOption(&o, idx);
        const QWidget* w = opt.widget;
        QStyle* styl = w ? w->style() : QApplication::style();
        p->fillRect(QRect(opt.rect.left(), opt.rect.top(), obszarTekstu(opt.rect).left() - opt.rect.left(), opt.rect.height()),
                    QColor(255, 255, 255));
        QStyleOptionViewItem pole = o;
        pole.rect = styl->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &o, w);
        pole.state = pole.state & ~QStyle::State_HasFocus;
        switch (o.checkState) {
        case Qt::Unchecked: pole.state |= QStyle::State_Off; break;
        case Qt::PartiallyChecked: pole.state |= QStyle::State_NoChange; break;
        case Qt::Checked: pole.state |= QStyle::State_On; break;
        }
        styl->drawPrimitive(QStyle::PE_IndicatorItemViewItemCheck, &pole, p, w);
        TqorHtmlDelegat::paint(p, opt, idx);
    }
};

} // namespace

TqorHtmlCheckListBox::TqorHtmlCheckListBox(QWidget* parent) : QListWidget(parent)
{
    wyglad_.tloZaznaczonego = QColor(227, 232, 206); // 13560035
    wyglad_.tloNiezaznaczonego = QColor(255, 255, 255);
    wyglad_.czcionkaStala = QColor(0, 0, 0);
    wyglad_.dodatekWysokosci = 8;
    wyglad_.marginesLewy = style()->pixelMetric(QStyle::PM_IndicatorWidth) + 8;
    wyglad_.obrazy = &Images;
    delegat_ = new DelegatZPolem(&wyglad_, this);
    setItemDelegate(delegat_);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(true);
}

int TqorHtmlCheckListBox::Dodaj(const QString& tekst, bool zaznaczony, const QVariant& obiekt)
{
    auto* it = new QListWidgetItem(tekst, this);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(zaznaczony ? Qt::Checked : Qt::Unchecked);
    if (obiekt.isValid()) it->setData(Qt::UserRole, obiekt);
    return row(it);
}

bool TqorHtmlCheckListBox::Checked(int i) const
{
    const QListWidgetItem* it = item(i);
    return it && it->checkState() == Qt::Checked;
}

void TqorHtmlCheckListBox::setChecked(int i, bool on)
{
    if (QListWidgetItem* it = item(i)) it->setCheckState(on ? Qt::Checked : Qt::Unchecked);
}

int TqorHtmlCheckListBox::LiczbaZaznaczonych() const
{
    int n = 0;
    for (int i = 0; i < count(); ++i)
        if (item(i)->checkState() == Qt::Checked) ++n;
    return n;
}

QString TqorHtmlCheckListBox::linkPod(const QPoint& punkt, int* indeks) const
{
    const QModelIndex idx = indexAt(punkt);
    if (!idx.isValid()) return QString();
    if (indeks) *indeks = idx.row();
    return delegat_->linkW(idx.data().toString(), visualRect(idx), punkt, font());
}

void TqorHtmlCheckListBox::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton) {
        int i = -1;
        const QString cel = linkPod(e->position().toPoint(), &i);
        if (!cel.isNull()) {
            if (!qor::ui::OtworzOdnosnik(cel)) Q_EMIT OnAnchorClick(this, i, cel);
            e->accept();
            return;
        }
    }
    QListWidget::mousePressEvent(e);
}

void TqorHtmlCheckListBox::mouseMoveEvent(QMouseEvent* e)
{
    viewport()->setCursor(linkPod(e->position().toPoint(), nullptr).isNull() ? Qt::ArrowCursor : Qt::PointingHandCursor);
    QListWidget::mouseMoveEvent(e);
}

void TqorHtmlCheckListBox::resizeEvent(QResizeEvent* e)
{
    QListWidget::resizeEvent(e);
    scheduleDelayedItemsLayout(); // item heights follow the width
}
