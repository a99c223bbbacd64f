#include "map/podpowiedzi.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QKeyEvent>
#include <QLineEdit>
#include <QSet>
#include <QAbstractListModel>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "map/model/powiaty.h"
#include "map/model/szukanie.h"
#include "persistence/porownanie.h"

namespace qor::mapa {

namespace {
constexpr int kRolaKlucza = Qt::UserRole + 1;

// The names and their keys, read from the tree when the completion first asks for more rows
// after a refill (Qt's fetchMore, at the first typing), not when the window is built or shown.
// A refill of a list nobody has read yet only marks it; one that was read is emptied and read
// again at once.
class ModelPodpowiedzi : public QAbstractListModel {
public:
    using QAbstractListModel::QAbstractListModel;

    void Odswiez()
    {
        if (!wypelniony_) {
            doWczytania_ = true;
            return;
        }
        beginResetModel();
        nazwy_.clear();
        klucze_.clear();
        wypelniony_ = false;
        doWczytania_ = true;
        endResetModel();
    }
    int rowCount(const QModelIndex& rodzic = {}) const override { return rodzic.isValid() ? 0 : int(nazwy_.size()); }
    QVariant data(const QModelIndex& i, int rola) const override
    {
        if (!i.isValid() || i.row() < 0 || i.row() >= nazwy_.size()) return {};
        if (rola == Qt::DisplayRole || rola == Qt::EditRole) return nazwy_.at(i.row());
        if (rola == kRolaKlucza) return klucze_.at(i.row());
        return {};
    }
    bool canFetchMore(const QModelIndex& rodzic) const override { return !rodzic.isValid() && doWczytania_; }
    void fetchMore(const QModelIndex& rodzic) override
    {
        if (rodzic.isValid() || !doWczytania_) return;
        doWczytania_ = false;
        wypelniony_ = true;
        const QStringList nazwy = NazwyDoPodpowiedzi();
        if (nazwy.isEmpty()) return;
        beginInsertRows({}, 0, int(nazwy.size()) - 1);
        nazwy_ = nazwy;
        klucze_.reserve(nazwy_.size());
        for (const QString& n : nazwy_) klucze_ << KluczPodpowiedzi(n);
        endInsertRows();
    }

private:
    // Empty until the first refill, as the tree may not be read yet when the field is made.
    bool wypelniony_ = false;  // the names were read (since the last refill)
    bool doWczytania_ = false; // a refill came and the names are still to be read
    QStringList nazwy_, klucze_;
};

// Enter while the list is open: the chosen row (or, with none chosen, the text as typed) is
// searched at once. The completer's own handling would only close the list and swallow this
// first Enter. Installed after the completer's filter, so it sees the key first: on the list
// the completer makes when it is first to be shown (not when the window is built).
class EnterWLiscie : public QObject {
public:
    EnterWLiscie(QCompleter* c, QLineEdit* pole, std::function<void()> poWyborze)
        : QObject(c),
          c_(c),
          pole_(pole),
          poWyborze_(std::move(poWyborze))
    {
    }
    // The list, made at the first call, with this filter on it.
    QAbstractItemView* Lista()
    {
        if (!zainstalowany_) {
            zainstalowany_ = true;
            c_->popup()->installEventFilter(this);
        }
        return c_->popup();
    }
    bool ListaJest() const { return zainstalowany_; }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::KeyPress) return false;
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) || (k->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        const QModelIndex i = c_->popup() ? c_->popup()->currentIndex() : QModelIndex();
        const QString nazwa = i.isValid() ? i.data(Qt::DisplayRole).toString() : QString();
        c_->popup()->hide();
        if (!nazwa.isEmpty()) pole_->setText(nazwa);
        if (poWyborze_) poWyborze_();
        Q_UNUSED(o);
        return true;
    }

private:
    QCompleter* c_;
    QLineEdit* pole_;
    std::function<void()> poWyborze_;
    bool zainstalowany_ = false;
};
} // namespace

QString KluczPodpowiedzi(const QString& tekst) { return KluczSzukania(tekst); }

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
    // In the framework's order (PorownajBezWielkosci), by keys made once per name.
    std::vector<std::pair<QByteArray, qsizetype>> klucze;
    klucze.reserve(size_t(nazwy.size()));
    for (qsizetype i = 0; i < nazwy.size(); ++i) klucze.emplace_back(KluczPorzadku(nazwy.at(i)), i);
    std::sort(klucze.begin(), klucze.end());
    QStringList wynik;
    wynik.reserve(nazwy.size());
    for (const auto& k : klucze) wynik << nazwy.at(k.second);
    return wynik;
}

QCompleter* UstawPodpowiedzi(QLineEdit* pole, std::function<void()> poWyborze)
{
    auto* model = new ModelPodpowiedzi(pole);
    auto* c = new QCompleter(model, pole);
    c->setObjectName(QStringLiteral("podpowiedziMiejscowosci"));
    // Matched against the key of the typed text: the key role holds the names' keys.
    c->setCompletionRole(kRolaKlucza);
    c->setCaseSensitivity(Qt::CaseInsensitive);
    c->setFilterMode(Qt::MatchStartsWith);
    c->setMaxVisibleItems(12);
    c->setWidget(pole);
    // Typing updates the list by the key; the field keeps what the user typed.
    auto* enter = new EnterWLiscie(c, pole, poWyborze);
    QObject::connect(pole, &QLineEdit::textEdited, c, [c, enter](const QString& t) {
        c->setCompletionPrefix(KluczPodpowiedzi(t));
        if (t.size() >= 2 && c->completionCount() > 0) {
            enter->Lista();
            c->complete();
        } else if (enter->ListaJest()) {
            enter->Lista()->hide();
        }
    });
    // A click on a row.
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
    if (auto* model = dynamic_cast<ModelPodpowiedzi*>(podpowiedzi ? podpowiedzi->model() : nullptr)) model->Odswiez();
}

} // namespace qor::mapa
