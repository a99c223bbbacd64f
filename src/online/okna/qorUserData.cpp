#include "online/okna/qorUserData.h"

#include <QHeaderView>
#include <QKeyEvent>

#include "online/kontakt.h"
#include "persistence/komunikaty.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"

TqorUserInfo::TqorUserInfo(QWidget* parent) : QTableWidget(15, 2, parent)
{
    horizontalHeader()->hide();
    verticalHeader()->hide();
    verticalHeader()->setDefaultSectionSize(17);
    verticalHeader()->setMinimumSectionSize(17);
    setEditTriggers(QAbstractItemView::AllEditTriggers);
    setTabKeyNavigation(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setWordWrap(false);
    for (int i = 0; i < rowCount(); ++i) przygotujWiersz(i);
    const QStringList e = Etykiety();
    for (int i = 0; i < e.size(); ++i) UstawEtykiete(i, e[i]);
    // 80 pixels, or what the longest label needs in the font in use.
    int pierwsza = 80;
    for (const QString& t : e) pierwsza = qMax(pierwsza, fontMetrics().horizontalAdvance(t) + 10);
    setColumnWidth(0, pierwsza);
    setColumnWidth(1, qMax(40, width() - pierwsza - 16));
}

QStringList TqorUserInfo::Etykiety() { return qor::EtykietyDanych(); }

void TqorUserInfo::przygotujWiersz(int wiersz)
{
    if (!item(wiersz, 0)) {
        auto* e = new QTableWidgetItem;
        e->setFlags(Qt::ItemIsEnabled); // the fixed column
        e->setBackground(palette().button());
        setItem(wiersz, 0, e);
    }
    if (!item(wiersz, 1)) setItem(wiersz, 1, new QTableWidgetItem);
}

void TqorUserInfo::UstawWiersze(int liczba)
{
    setRowCount(liczba);
    for (int i = 0; i < liczba; ++i) przygotujWiersz(i);
}

void TqorUserInfo::UstawSzerokosci(int pierwsza, int druga)
{
    stalaDruga_ = true;
    setColumnWidth(0, pierwsza);
    setColumnWidth(1, druga);
}

QString TqorUserInfo::Etykieta(int wiersz) const
{
    const QTableWidgetItem* i = (wiersz >= 0 && wiersz < rowCount()) ? item(wiersz, 0) : nullptr;
    if (!i) return QString();
    // A required row shows its mark; its label (and the stored value's name) stays the plain one.
    const QVariant etykieta = i->data(Qt::UserRole);
    return etykieta.isValid() ? etykieta.toString() : i->text();
}

void TqorUserInfo::UstawWymagane(const QList<int>& wiersze)
{
    for (int w = 0; w < rowCount(); ++w) {
        QTableWidgetItem* i = item(w, 0);
        if (!i) continue;
        const QString etykieta = Etykieta(w);
        const bool wymagane = wiersze.contains(w);
        i->setData(Qt::UserRole, wymagane ? QVariant(etykieta) : QVariant());
        i->setText(wymagane ? etykieta + QStringLiteral(" *") : etykieta);
        QFont f = font();
        f.setBold(wymagane);
        i->setFont(f);
        i->setToolTip(wymagane ? QStringLiteral("pole wymagane") : QString());
    }
    DopasujPierwszaKolumne(80);
}

void TqorUserInfo::DopasujPierwszaKolumne(int najmniej)
{
    int szerokosc = najmniej;
    for (int w = 0; w < rowCount(); ++w)
        if (const QTableWidgetItem* i = item(w, 0)) szerokosc = qMax(szerokosc, QFontMetrics(i->font()).horizontalAdvance(i->text()) + 12);
    const int razem = columnWidth(0) + columnWidth(1);
    setColumnWidth(0, szerokosc);
    if (stalaDruga_) setColumnWidth(1, qMax(120, razem - szerokosc));
    else setColumnWidth(1, qMax(40, width() - szerokosc - 16));
}

QString TqorUserInfo::Tekst(int wiersz) const
{
    const QTableWidgetItem* i = (wiersz >= 0 && wiersz < rowCount()) ? item(wiersz, 1) : nullptr;
    return i ? i->text() : QString();
}

void TqorUserInfo::UstawEtykiete(int wiersz, const QString& tekst)
{
    if (wiersz < 0 || wiersz >= rowCount()) return;
    przygotujWiersz(wiersz);
    item(wiersz, 0)->setText(tekst);
    item(wiersz, 0)->setData(Qt::UserRole, QVariant());
}

void TqorUserInfo::UstawTekst(int wiersz, const QString& tekst)
{
    if (wiersz < 0 || wiersz >= rowCount()) return;
    przygotujWiersz(wiersz);
    item(wiersz, 1)->setText(tekst);
}

void TqorUserInfo::DopiszWiersze(const QString& format, QStringList& linie) const
{
    for (int i = 0; i < kLiczbaDanych; ++i) linie << qor::SafeFormat(format, Etykieta(i), Tekst(i));
}

bool TqorUserInfo::DaneKompletne() const
{
    QStringList dane;
    for (int i = 0; i < kLiczbaDanych; ++i) dane << Tekst(i);
    return qor::DaneKompletne(dane);
}

void TqorUserInfo::nastepnaKomorkaWDol()
{
    const int w = currentRow();
    if (w + 1 < rowCount()) setCurrentCell(w + 1, 1);
}

void TqorUserInfo::keyPressEvent(QKeyEvent* e)
{
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && state() != QAbstractItemView::EditingState) {
        nastepnaKomorkaWDol();
        return;
    }
    QTableWidget::keyPressEvent(e);
}

void TqorUserInfo::closeEditor(QWidget* editor, QAbstractItemDelegate::EndEditHint hint)
{
    QTableWidget::closeEditor(editor, hint);
    if (hint == QAbstractItemDelegate::SubmitModelCache) nastepnaKomorkaWDol();
}

void TqorUserInfo::resizeEvent(QResizeEvent* e)
{
    QTableWidget::resizeEvent(e);
    if (!stalaDruga_) setColumnWidth(1, qMax(40, width() - columnWidth(0) - 16));
}

// ---- TqorUserData ------------------------------------------------------------------------------

TqorUserData::TqorUserData(QWidget* parent) : TqorUserInfo(parent)
{
    WczytajDane();
    connect(this, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        if (!wczytywanie_ && i && i->column() == 1) ZapiszDane();
    });
}

TqorUserData::~TqorUserData() { ZapiszDane(); }

QString TqorUserData::KluczRejestru() { return QStringLiteral("Software\\QOR\\Dane użytkownika"); }

QString TqorUserData::Wartosc(int wiersz) const { return Tekst(wiersz); }

void TqorUserData::WczytajDane()
{
    wczytywanie_ = true;
    for (int i = 0; i < kLiczbaDanych; ++i)
        UstawTekst(i, qor::Rejestr::CzytajWartosc(qor::KorzenRejestru::Uzytkownik, KluczRejestru(), Etykieta(i)));
    wczytywanie_ = false;
}

void TqorUserData::ZapiszDane()
{
    qor::ZapisGrupowy grupa; // 14 values, one write of the store
    for (int i = 0; i < kLiczbaDanych; ++i) qor::Rejestr::Zapisz(qor::KorzenRejestru::Uzytkownik, KluczRejestru(), Etykieta(i), Tekst(i));
}
