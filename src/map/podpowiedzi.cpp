#include "map/podpowiedzi.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QLineEdit>
#include <QSet>
#include <QStandardItemModel>
#include <QTimer>
#include <algorithm>

#include "map/model/powiaty.h"
#include "persistence/porownanie.h"

namespace qor::mapa {

namespace {
constexpr int kRolaKlucza = Qt::UserRole + 1;
}

QString KluczPodpowiedzi(const QString& tekst)
{
    static const QString z = QStringLiteral("ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    static const QString na = QStringLiteral("acelnoszzACELNOSZZ");
    QString w = tekst;
    for (QChar& c : w) {
        const qsizetype i = z.indexOf(c);
        if (i >= 0) c = na.at(i);
    }
    return w.toLower();
}

QStringList NazwyDoPodpowiedzi()
{
    QSet<QString> jest;
    QStringList nazwy;
    auto dodaj = [&](const QString& n) {
        const QString t = n.trimmed();
        if (t.isEmpty() || jest.contains(t)) return;
        jest.insert(t);
        nazwy << t;
    };
    KazdyPowiat([&](int, TWojewodztwo&, int, TPowiat& p) {
        dodaj(p.Miasto);
        for (const QString& l : p.Miasta.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) dodaj(l);
        for (const QString& l : p.Gminy.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)) dodaj(l);
    });
    std::sort(nazwy.begin(), nazwy.end(), [](const QString& a, const QString& b) { return PorownajBezWielkosci(a, b) < 0; });
    return nazwy;
}

QCompleter* UstawPodpowiedzi(QLineEdit* pole, std::function<void()> poWyborze)
{
    auto* model = new QStandardItemModel(pole);
    auto* c = new QCompleter(model, pole);
    c->setObjectName(QStringLiteral("podpowiedziMiejscowosci"));
    // Matched against the key of the typed text: the key role holds the names' keys.
    c->setCompletionRole(kRolaKlucza);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchStartsWith);
    c->setMaxVisibleItems(12);
    c->setWidget(pole);
    // Typing updates the list by the key; the field keeps what the user typed.
    QObject::connect(pole, &QLineEdit::textEdited, c, [c](const QString& t) {
        c->setCompletionPrefix(KluczPodpowiedzi(t));
        if (t.size() >= 2 && c->completionCount() > 0) c->complete();
        else if (c->popup()) c->popup()->hide();
    });
    QObject::connect(c, qOverload<const QModelIndex&>(&QCompleter::activated), pole, [pole, poWyborze](const QModelIndex& i) {
        const QString nazwa = i.data(Qt::DisplayRole).toString();
        // After the completer's own handling of the choice.
        QTimer::singleShot(0, pole, [pole, nazwa, poWyborze] {
            pole->setText(nazwa);
            if (poWyborze) poWyborze();
        });
    });
    return c;
}

void OdswiezPodpowiedzi(QCompleter* podpowiedzi)
{
    auto* model = qobject_cast<QStandardItemModel*>(podpowiedzi ? podpowiedzi->model() : nullptr);
    if (!model) return;
    model->clear();
    for (const QString& n : NazwyDoPodpowiedzi()) {
        auto* e = new QStandardItem(n);
        e->setData(KluczPodpowiedzi(n), kRolaKlucza);
        model->appendRow(e);
    }
}

} // namespace qor::mapa
