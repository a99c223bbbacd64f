#include "ui/qorPickDlg.h"

#include "persistence/srodowisko.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "persistence/komunikaty.h"
#include "ui/qorHtmlListBox.h"
#include "ui/qorInputBox.h"

namespace qor::ui {
namespace {
struct StanWyboru {
    QString ostatnie; // the last search of the pick dialog
};
QString& ostatnie() { return srodowisko().stan<StanWyboru>().ostatnie; }
QString nazwaKoloru(const QColor& c) { return c.name(QColor::HexRgb); }
} // namespace

QString OstatnieWyszukiwanieWyboru() { return ostatnie(); }
void UstawOstatnieWyszukiwanieWyboru(const QString& t) { ostatnie() = t; }

int WybierzZListy(const QStringList& pozycje, const QString& tytulOkna, const QString& tytul, int poczatkowy, const QVariantList& obiekty)
{
    if (pozycje.isEmpty()) ZglosBlad(QStringLiteral("Niestety, nie ma z czego wybierać. Lista jest pusta!\r\n") + tytulOkna);
    TqorHtmlPickDialog d;
    d.Caption = tytulOkna.isEmpty() ? QStringLiteral("Wybierz!") : tytulOkna;
    d.Title = tytul;
    d.ShowTitle = !tytul.isEmpty();
    d.OkCaption = QStringLiteral("&OK");
    d.CancelCaption = QStringLiteral("Anuluj");
    d.PickItems = pozycje;
    d.PickObjects = obiekty;
    d.ItemIndex = poczatkowy;
    d.SelColor = QColor(0, 0, 0);
    d.SelFontColor = QColor(255, 255, 255);
    if (d.Execute()) return d.ItemIndex;
    return poczatkowy;
}

QVariant OknoWyboru(const Zapytanie& z)
{
    TqorSelectForm f(z);
    if (f.exec() == QDialog::Accepted) return f.Wynik();
    return -1;
}

} // namespace qor::ui

using namespace qor::ui;

bool TqorHtmlPickDialog::Execute()
{
    QStringList pozycje;
    pozycje.reserve(PickItems.size());
    for (const QString& p : PickItems) pozycje.append(p.left(kMaksDlugoscPozycji));
    qor::Zapytanie z{QStringLiteral("wybierzZListy"),
                     {{QStringLiteral("tytulOkna"), Caption.isEmpty() ? QStringLiteral("Wybierz!") : Caption},
                      {QStringLiteral("tytul"), Title},
                      {QStringLiteral("pokazTytul"), ShowTitle},
                      {QStringLiteral("pozycje"), pozycje},
                      {QStringLiteral("indeks"), ItemIndex},
                      {QStringLiteral("wielokrotny"), MultiSel},
                      {QStringLiteral("sortuj"), Sort},
                      {QStringLiteral("okTekst"), OkCaption},
                      {QStringLiteral("anulujTekst"), CancelCaption},
                      {QStringLiteral("kolorZaznaczenia"), nazwaKoloru(SelColor)},
                      {QStringLiteral("kolorCzcionkiZaznaczenia"), nazwaKoloru(SelFontColor)}}};
    if (!ImageList.isEmpty()) z.pola.insert(QStringLiteral("obrazy"), QVariant::fromValue(ImageList));
    const QVariant v = qor::zapytaj(z);
    QList<int> wybrane;
    if (v.typeId() == QMetaType::QVariantList || v.typeId() == QMetaType::QStringList) {
        for (const QVariant& e : v.toList()) {
            bool ok = false;
            const int i = e.toInt(&ok);
            if (ok && i >= 0 && i < PickItems.size()) wybrane.append(i);
        }
    } else if (v.isValid()) {
        bool ok = false;
        const int i = v.toInt(&ok);
        if (ok && i >= 0 && i < PickItems.size()) wybrane.append(i);
    }
    if (wybrane.isEmpty()) return false;
    ItemIndex = wybrane.first();
    SelectedText = PickItems.at(ItemIndex);
    SelectedData = PickObjects.value(ItemIndex);
    SelectedIndexes.clear();
    SelectedTexts.clear();
    SelectedObjects.clear();
    if (MultiSel) {
        for (int i : wybrane) {
            SelectedIndexes.append(i);
            SelectedTexts.append(PickItems.at(i));
            SelectedObjects.append(PickObjects.value(i));
        }
    }
    return true;
}

TqorSelectForm::TqorSelectForm(const qor::Zapytanie& z, QWidget* parent) : QDialog(parent)
{
    setWindowTitle(z.pole(QStringLiteral("tytulOkna")).toString());
    setFont(qor::ui::CzcionkaOkien());
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, QColor(0xF0, 0xF0, 0xE3)); // 14938864
    setPalette(pal);

    auto* uklad = new QVBoxLayout(this);
    auto* gora = new QHBoxLayout;
    title = new QLabel(z.pole(QStringLiteral("tytul")).toString(), this);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    szukaj = new QPushButton(QStringLiteral("wyszukaj..."), this);
    szukaj->setFlat(true);
    gora->addWidget(title, 1);
    gora->addWidget(szukaj);
    uklad->addLayout(gora);

    xSelectList = new TqorHTMListbox(this);
    xSelectList->setObjectName(QStringLiteral("xSelectList"));
    const QColor sel(z.pole(QStringLiteral("kolorZaznaczenia")).toString());
    const QColor selFont(z.pole(QStringLiteral("kolorCzcionkiZaznaczenia")).toString());
    xSelectList->setSelectionColor(sel.isValid() ? sel : QColor(0, 0, 0));
    xSelectList->setSelectionFontColor(selFont.isValid() ? selFont : QColor(255, 255, 255));
    xSelectList->setSelectionInvisible(xSelectList->SelectionColor().rgb() == QColor(0, 0, 0).rgb() &&
                                       xSelectList->SelectionFontColor().rgb() == QColor(0, 0, 0).rgb());
    if (z.pole(QStringLiteral("wielokrotny")).toBool()) xSelectList->setSelectionMode(QAbstractItemView::ExtendedSelection);
    xSelectList->Images = z.pole(QStringLiteral("obrazy")).value<QList<QPixmap>>();
    const QStringList pozycje = z.pole(QStringLiteral("pozycje")).toStringList();
    for (int i = 0; i < pozycje.size(); ++i) xSelectList->Dodaj(pozycje.at(i).left(qor::ui::kMaksDlugoscPozycji), i);
    if (z.pole(QStringLiteral("sortuj")).toBool()) xSelectList->setSorted(true);
    uklad->addWidget(xSelectList, 1);

    auto* dol = new QHBoxLayout;
    cancelbtn = new QPushButton(z.pole(QStringLiteral("anulujTekst")).toString(), this);
    okbtn = new QPushButton(z.pole(QStringLiteral("okTekst")).toString(), this);
    if (cancelbtn->text().isEmpty()) cancelbtn->setText(QStringLiteral("Anuluj"));
    if (okbtn->text().isEmpty()) okbtn->setText(QStringLiteral("&OK"));
    QFont bold = okbtn->font();
    bold.setBold(true);
    okbtn->setFont(bold);
    okbtn->setDefault(true);
    dol->addStretch(1);
    dol->addWidget(cancelbtn);
    dol->addWidget(okbtn);
    uklad->addLayout(dol);

    if (!z.pole(QStringLiteral("pokazTytul")).toBool() || title->text().isEmpty()) title->hide();

    // The initial item, found by its place in the request's order.
    const int start = z.pole(QStringLiteral("indeks")).toInt();
    for (int i = 0; i < xSelectList->count(); ++i)
        if (xSelectList->Obiekt(i).toInt() == start) {
            xSelectList->setItemIndex(i);
            break;
        }

    connect(szukaj, &QPushButton::clicked, this, &TqorSelectForm::Wyszukaj);
    connect(cancelbtn, &QPushButton::clicked, this, &QDialog::reject);
    connect(okbtn, &QPushButton::clicked, this, [this] {
        if (IndeksWybrany() >= 0) accept();
    });
    connect(xSelectList, &QListWidget::itemSelectionChanged, this, &TqorSelectForm::odswiezOk);
    connect(xSelectList, &QListWidget::itemDoubleClicked, this, [this] {
        if (IndeksWybrany() >= 0) accept();
    });
    odswiezOk();
    resize(420, 360);
}

int TqorSelectForm::IndeksWybrany() const
{
    const int r = xSelectList->currentRow();
    if (r < 0 || !xSelectList->item(r)->isSelected()) {
        const auto wybrane = xSelectList->selectedItems();
        if (wybrane.isEmpty()) return -1;
        return wybrane.first()->data(Qt::UserRole).toInt();
    }
    return xSelectList->Obiekt(r).toInt();
}

QVariant TqorSelectForm::Wynik() const
{
    if (xSelectList->selectionMode() == QAbstractItemView::ExtendedSelection) {
        QVariantList w;
        for (int i = 0; i < xSelectList->count(); ++i)
            if (xSelectList->item(i)->isSelected()) w.append(xSelectList->Obiekt(i).toInt());
        if (w.isEmpty()) return -1;
        return w;
    }
    return IndeksWybrany();
}

void TqorSelectForm::odswiezOk() { okbtn->setEnabled(IndeksWybrany() >= 0); }

void TqorSelectForm::Wyszukaj()
{
    const QString t = qor::ui::WprowadzTekst(QStringLiteral("Wyszukaj"), windowTitle(), qor::ui::OstatnieWyszukiwanieWyboru());
    qor::ui::UstawOstatnieWyszukiwanieWyboru(t);
    if (xSelectList->count() == 0) return;
    if (t.isEmpty()) {
        xSelectList->setItemIndex(0);
        return;
    }
    for (int i = 0; i < xSelectList->count(); ++i) {
        if (qor::ui::ZawieraTekst(xSelectList->Tekst(i), t)) {
            xSelectList->setItemIndex(i);
            xSelectList->scrollToItem(xSelectList->item(i));
            return;
        }
    }
    qor::Komunikat(QStringLiteral("Nic nie znalazłem!"));
}
