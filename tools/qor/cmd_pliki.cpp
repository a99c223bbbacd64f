// qor pokaz, qor eksport: the contents of list files.
#include <QFile>
#include <QDateTime>
#include <QFileInfo>
#include <cmath>
#include <memory>
#include <vector>

#include "business/banki.h"
#include "business/urzedy.h"
#include "map/model/powiaty.h"
#include "persistence/generyczne.h"
#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "persistence/zegar.h"
#include "polecenia.h"
#include "postal/kody.h"

namespace qor::narzedzie {
namespace {

// Every stored class the tool can meet in a data file.
void rejestrujTypy()
{
    RejestrujTypyPowiatow();
    poczta::RejestrujTypyKodow();
    RejestrujTypyBankow();
    RejestrujTypyUrzedow();
    RejestrujWszystkieTypy();
}

// --- the tree of what the reader met --------------------------------------------------------

struct Lista;
struct Rekord;

struct Wartosc {
    ObserwatorOdczytu::Rodzaj rodzaj{};
    QByteArray bajty;
    std::unique_ptr<Rekord> rekord; // a nested object (or none, when `brakObiektu`)
    std::unique_ptr<Lista> lista;   // a list record inside the object's record
    bool brakObiektu = false;
};

struct Rekord {
    quint16 id = 0;
    QString klasa;
    bool jestLista = false;
    QStringList nazwy;
    QList<tQorObject::FormaPola> formy;
    std::vector<Wartosc> wartosci;
    bool kompletny = false;
};

struct Lista {
    qint32 liczba = 0;
    std::vector<std::unique_ptr<Rekord>> rekordy; // null: an absent object
    bool kompletna = false;
};

// Builds the tree from the reader's events. The objects themselves are looked at only while
// they are alive (at their start and end).
class Budowniczy : public ObserwatorOdczytu {
public:
    explicit Budowniczy(Rekord* korzen) { stos_.push_back({korzen, nullptr}); }

    void wartosc(Rodzaj r, QByteArrayView b) override
    {
        if (Rekord* rek = stos_.back().rekord) {
            Wartosc w;
            w.rodzaj = r;
            w.bajty = b.toByteArray();
            rek->wartosci.push_back(std::move(w));
        }
    }
    void poczatekObiektu(quint16 id, const QString& klasa, const tQorTrwaly* obiekt) override
    {
        std::unique_ptr<Rekord> nowy;
        if (id != 0) {
            nowy = std::make_unique<Rekord>();
            nowy->id = id;
            nowy->klasa = klasa;
            nowy->jestLista = dynamic_cast<const tQorList*>(obiekt) != nullptr;
            if (auto* o = dynamic_cast<const tQorObject*>(obiekt)) {
                nowy->nazwy = o->NazwyPol();
                nowy->formy = o->FormyPol();
            }
        }
        Rekord* wsk = nowy.get();
        Poziom& g = stos_.back();
        if (g.lista) {
            g.lista->rekordy.push_back(std::move(nowy));
        } else if (g.rekord) {
            Wartosc w;
            w.rekord = std::move(nowy);
            w.brakObiektu = id == 0;
            g.rekord->wartosci.push_back(std::move(w));
        }
        if (wsk) stos_.push_back({wsk, nullptr, obiekt});
    }
    void koniecObiektu(const tQorTrwaly* obiekt) override
    {
        Poziom& g = stos_.back();
        if (!g.rekord || g.obiekt != obiekt) return;
        if (auto* o = dynamic_cast<const tQorObject*>(obiekt)) {
            g.rekord->nazwy = o->NazwyPol();
            g.rekord->formy = o->FormyPol();
        }
        g.rekord->kompletny = true;
        stos_.pop_back();
    }
    void poczatekListy(qint32 liczba) override
    {
        auto l = std::make_unique<Lista>();
        l->liczba = liczba;
        Lista* wsk = l.get();
        Poziom& g = stos_.back();
        if (g.rekord) {
            Wartosc w;
            w.lista = std::move(l);
            g.rekord->wartosci.push_back(std::move(w));
        }
        stos_.push_back({nullptr, wsk});
    }
    void koniecListy() override
    {
        if (stos_.back().lista) {
            stos_.back().lista->kompletna = true;
            stos_.pop_back();
        }
    }

private:
    struct Poziom {
        Rekord* rekord;
        Lista* lista;
        const tQorTrwaly* obiekt = nullptr;
    };
    std::vector<Poziom> stos_;
};

// --- JSON ------------------------------------------------------------------------------------

QString json(const QString& t)
{
    QString w = QStringLiteral("\"");
    for (QChar c : t) {
        switch (c.unicode()) {
        case '"': w += QStringLiteral("\\\""); break;
        case '\\': w += QStringLiteral("\\\\"); break;
        case '\n': w += QStringLiteral("\\n"); break;
        case '\r': w += QStringLiteral("\\r"); break;
        case '\t': w += QStringLiteral("\\t"); break;
        default:
            if (c.unicode() < 0x20) w += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
            else w += c;
        }
    }
    return w + QLatin1Char('"');
}

template <class T>
T zBajtow(const QByteArray& b)
{
    T v{};
    std::memcpy(&v, b.constData(), qMin<qsizetype>(sizeof v, b.size()));
    return v;
}

QString prosta(const Wartosc& w)
{
    using R = ObserwatorOdczytu::Rodzaj;
    switch (w.rodzaj) {
    case R::Bajt: return QString::number(zBajtow<quint8>(w.bajty));
    case R::Flaga: {
        const quint8 b = zBajtow<quint8>(w.bajty);
        return b == 0 ? QStringLiteral("false") : b == 1 ? QStringLiteral("true") : QString::number(b);
    }
    case R::Liczba16: return QString::number(zBajtow<qint16>(w.bajty));
    case R::Liczba16BezZnaku: return QString::number(zBajtow<quint16>(w.bajty));
    case R::Liczba32: return QString::number(zBajtow<qint32>(w.bajty));
    case R::Liczba64: return QString::number(zBajtow<qint64>(w.bajty));
    case R::Podwojna: {
        const double d = zBajtow<double>(w.bajty);
        return std::isfinite(d) ? QString::number(d, 'g', 17) : QStringLiteral("null");
    }
    case R::Tekst: return json(cp1250::dekoduj(w.bajty));
    case R::Blok: return json(QString::fromLatin1(w.bajty.toHex()));
    }
    return QStringLiteral("null");
}

// A value the class describes (a point, a number, flags, dates in a block): shown as what it
// means. Reserved blocks and bytes of an unexpected size stay hexadecimal.
QString typowana(const Wartosc& w, tQorObject::FormaPola forma)
{
    using F = tQorObject::FormaPola;
    const QByteArray& b = w.bajty;
    auto data = [](double d) {
        if (d == 0 || !std::isfinite(d)) return QStringLiteral("null");
        // The calendar value the number holds (no zone offset).
        QDate dzien;
        QTime czas;
        if (!LiczbaNaCzas(d, dzien, czas)) return QStringLiteral("null");
        return json(dzien.toString(Qt::ISODate) + QLatin1Char('T') + czas.toString(Qt::ISODate));
    };
    auto tablica = [&](int rozmiar, auto&& jedna) {
        if (b.size() % rozmiar != 0) return prosta(w);
        QStringList l;
        for (qsizetype i = 0; i < b.size(); i += rozmiar) l << jedna(b.mid(i, rozmiar));
        return QLatin1Char('[') + l.join(QStringLiteral(", ")) + QLatin1Char(']');
    };
    switch (forma) {
    case F::Zwykla: break;
    case F::Punkt:
        if (b.size() != 8) break;
        return QStringLiteral("{\"x\": %1, \"y\": %2}").arg(zBajtow<qint32>(b.left(4))).arg(zBajtow<qint32>(b.mid(4)));
    case F::Liczba:
        if (b.isEmpty() || b.size() > 8) break;
        return QString::number(zBajtow<quint64>(b));
    case F::Liczby32: return tablica(4, [](const QByteArray& x) { return QString::number(zBajtow<qint32>(x)); });
    case F::Liczby64: return tablica(8, [](const QByteArray& x) { return QString::number(zBajtow<qint64>(x)); });
    case F::Flagi:
        return tablica(1, [](const QByteArray& x) {
            const quint8 v = quint8(x[0]);
            return v == 0 ? QStringLiteral("false") : v == 1 ? QStringLiteral("true") : QString::number(v);
        });
    case F::Daty: return tablica(8, [&](const QByteArray& x) { return data(zBajtow<double>(x)); });
    case F::Data:
        if (b.size() != 8) break;
        return data(zBajtow<double>(b));
    }
    return prosta(w);
}

class Pisarz {
public:
    explicit Pisarz(QTextStream& out) : out_(out) {}

    void lista(const Lista& l, int wciecie)
    {
        out_ << "{\"liczba\": " << l.liczba << ", \"rekordy\": [";
        rekordy(l, wciecie);
        out_ << "]";
        if (!l.kompletna) out_ << ", \"niepelna\": true";
        out_ << "}";
    }

    // The fields of a list record: count, records, then what follows them (Duplicates).
    void polaListy(const Rekord& r, int wciecie)
    {
        const Lista* l = nullptr;
        std::vector<const Wartosc*> reszta;
        for (const auto& w : r.wartosci) {
            if (w.lista && !l) l = w.lista.get();
            else reszta.push_back(&w);
        }
        if (l) {
            out_ << ", \"liczba\": " << l->liczba << ", \"rekordy\": [";
            rekordy(*l, wciecie);
            out_ << "]";
            if (!l->kompletna) out_ << ", \"niepelna\": true";
        }
        for (size_t k = 0; k < reszta.size(); ++k)
            out_ << ", " << json(k == 0 ? QStringLiteral("Duplicates") : QStringLiteral("pole%1").arg(k + 1)) << ": "
                 << (reszta[k]->rodzaj == ObserwatorOdczytu::Rodzaj::Blok && reszta[k]->bajty.size() == 1
                         ? QString::number(quint8(reszta[k]->bajty[0]))
                         : prosta(*reszta[k]));
    }

    void rekord(const Rekord& r, int wciecie)
    {
        out_ << "{\"id\": " << r.id << ", \"klasa\": " << json(r.klasa);
        if (r.jestLista) {
            polaListy(r, wciecie);
        } else {
            out_ << ", \"pola\": {";
            for (size_t k = 0; k < r.wartosci.size(); ++k) {
                const Wartosc& w = r.wartosci[k];
                const QString nazwa = int(k) < r.nazwy.size() ? r.nazwy.at(int(k)) : QStringLiteral("pole%1").arg(k + 1);
                out_ << (k ? ", " : "") << json(nazwa) << ": ";
                if (w.brakObiektu) out_ << "null";
                else if (w.rekord) rekord(*w.rekord, wciecie + 1);
                else if (w.lista) lista(*w.lista, wciecie + 1);
                else out_ << typowana(w, int(k) < r.formy.size() ? r.formy.at(int(k)) : tQorObject::FormaPola::Zwykla);
            }
            out_ << "}";
        }
        if (!r.kompletny) out_ << ", \"niepelny\": true";
        out_ << "}";
    }

private:
    void rekordy(const Lista& l, int wciecie)
    {
        const QString odstep(2 * (wciecie + 1), QLatin1Char(' '));
        for (size_t k = 0; k < l.rekordy.size(); ++k) {
            out_ << (k ? "," : "") << "\n" << odstep;
            if (l.rekordy[k]) rekord(*l.rekordy[k], wciecie + 1);
            else out_ << "null";
        }
        if (!l.rekordy.empty()) out_ << "\n" << QString(2 * wciecie, QLatin1Char(' '));
    }
    QTextStream& out_;
};

// --- arguments -------------------------------------------------------------------------------

struct Argumenty {
    QString plik;
    QString typ;
    QString separator = QStringLiteral(";");
};

bool czytajArgumenty(Kontekst& k, bool zSeparatorem, Argumenty& a, int& kod)
{
    const QStringList& args = k.argumenty;
    for (int i = 0; i < args.size(); ++i) {
        const QString& x = args.at(i);
        if (x == QLatin1String("--typ") || (zSeparatorem && x == QLatin1String("--separator"))) {
            if (i + 1 >= args.size()) {
                kod = k.zleArgumenty(QStringLiteral("brak wartości po %1").arg(x));
                return false;
            }
            (x == QLatin1String("--typ") ? a.typ : a.separator) = args.at(++i);
        } else if (x.startsWith(QLatin1String("--"))) {
            kod = k.zleArgumenty(QStringLiteral("nieznana opcja \"%1\"").arg(x));
            return false;
        } else if (a.plik.isEmpty()) {
            a.plik = x;
        } else {
            kod = k.zleArgumenty(QStringLiteral("za dużo argumentów: \"%1\"").arg(x));
            return false;
        }
    }
    if (a.plik.isEmpty()) {
        kod = k.zleArgumenty(QStringLiteral("nie podano pliku"));
        return false;
    }
    if (a.separator == QLatin1String("\\t") || a.separator.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
        a.separator = QStringLiteral("\t");
    if (zSeparatorem && a.separator.size() != 1) {
        kod = k.zleArgumenty(QStringLiteral("separator musi być jednym znakiem"));
        return false;
    }
    return true;
}

// The list class for a file: --typ gives a kind (number, registry value name or default file
// name) or a registered list class; without it the file name picks the kind.
bool klasaListy(Kontekst& k, const Argumenty& a, QString& klasa, int& kod)
{
    if (a.typ.isEmpty()) {
        klasa = KlasaListyRodzaju(RodzajZNazwyDomyslnej(a.plik));
        return true;
    }
    bool liczba = false;
    const int n = a.typ.toInt(&liczba);
    if (liczba) {
        if (n < 0 || n >= LiczbaRodzajow) {
            kod = k.zleArgumenty(QStringLiteral("rodzaj danych musi być liczbą od 0 do 43"));
            return false;
        }
        klasa = KlasaListyRodzaju(n);
        return true;
    }
    for (int r = 0; r < LiczbaRodzajow; ++r)
        if (a.typ.compare(NazwaWartosciRodzaju(r), Qt::CaseInsensitive) == 0 ||
            a.typ.compare(DomyslnaNazwaPliku(r), Qt::CaseInsensitive) == 0) {
            klasa = KlasaListyRodzaju(r);
            return true;
        }
    if (const tQorRecObject* t = FindTypeByClassName(a.typ)) {
        std::unique_ptr<tQorTrwaly> o(t->fabryka());
        if (dynamic_cast<tQorList*>(o.get())) {
            klasa = t->klasa;
            return true;
        }
    }
    kod = k.zleArgumenty(QStringLiteral("nieznany rodzaj danych \"%1\"").arg(a.typ));
    return false;
}

std::unique_ptr<tQorList> nowaLista(const QString& klasa)
{
    if (const tQorRecObject* t = FindTypeByClassName(klasa)) {
        std::unique_ptr<tQorTrwaly> o(t->fabryka());
        if (auto* l = dynamic_cast<tQorList*>(o.get())) {
            o.release();
            return std::unique_ptr<tQorList>(l);
        }
    }
    return std::make_unique<tQorList>();
}

QString tekstBledu(const std::exception& e)
{
    if (auto* b = dynamic_cast<const Blad*>(&e)) return b->tekst();
    return QString::fromUtf8(e.what());
}

bool wczytajPlik(Kontekst& k, const QString& plik, tQorStream& s, int& kod)
{
    if (!QFileInfo(plik).isFile()) {
        k.bledy << "qor: nie ma pliku \"" << plik << "\"" << Qt::endl;
        kod = 3;
        return false;
    }
    try {
        s.LoadFromFile(plik);
    } catch (const std::exception& e) {
        k.bledy << "qor: " << tekstBledu(e) << Qt::endl;
        kod = 3;
        return false;
    }
    return true;
}

// The common start of both commands: arguments, the list class and the file read whole.
// Returns the exit status when the command must end now, -1 when it goes on.
int otworz(Kontekst& k, bool zSeparatorem, Argumenty& a, QString& klasa, tQorStream& s)
{
    int kod = 0;
    if (!czytajArgumenty(k, zSeparatorem, a, kod)) return kod;
    rejestrujTypy();
    if (!klasaListy(k, a, klasa, kod)) return kod;
    if (!wczytajPlik(k, a.plik, s, kod)) return kod;
    return -1;
}

int pokaz(Kontekst& k)
{
    Argumenty a;
    QString klasa;
    tQorStream s;
    if (const int kod = otworz(k, false, a, klasa, s); kod >= 0) return kod;

    auto lista = nowaLista(klasa);
    Rekord korzen;
    korzen.klasa = klasa;
    korzen.jestLista = true;
    Budowniczy b(&korzen);
    s.ustawObserwatora(&b);
    QString blad;
    try {
        lista->Load(s);
        korzen.kompletny = true;
    } catch (const std::exception& e) {
        blad = tekstBledu(e);
    }
    s.ustawObserwatora(nullptr);

    Pisarz p(k.wyjscie);
    k.wyjscie << "{\"plik\": " << json(a.plik) << ", \"klasa\": " << json(klasa);
    p.polaListy(korzen, 0);
    if (korzen.kompletny && s.Remaining() > 0)
        k.wyjscie << ", \"reszta\": " << json(QString::fromLatin1(s.Data().mid(s.Position()).toHex()));
    if (!korzen.kompletny) k.wyjscie << ", \"niepelny\": true";
    k.wyjscie << "}\n";
    k.wyjscie.flush();
    if (!blad.isEmpty()) {
        k.bledy << "qor: " << blad << Qt::endl;
        return 3;
    }
    return 0;
}

int eksport(Kontekst& k)
{
    Argumenty a;
    QString klasa;
    tQorStream s;
    if (const int kod = otworz(k, true, a, klasa, s); kod >= 0) return kod;
    auto lista = nowaLista(klasa);
    QString blad;
    try {
        lista->Load(s);
    } catch (const std::exception& e) {
        blad = tekstBledu(e);
    }
    const QChar sep = a.separator.at(0);
    bool tytul = false;
    for (tQorTrwaly* t : lista->items()) {
        auto* g = dynamic_cast<TqorGenericItem*>(t);
        if (!g) continue;
        if (!tytul) {
            k.wyjscie << g->ExportTitleString(sep) << "\n";
            tytul = true;
        }
        QString linia = g->ExportString(sep);
        g->NormalizeExportString(linia, sep);
        k.wyjscie << linia << "\n";
    }
    k.wyjscie.flush();
    if (!blad.isEmpty()) {
        k.bledy << "qor: " << blad << Qt::endl;
        return 3;
    }
    return tytul ? 0 : 1;
}

Rejestracja r1{"pokaz", "PLIK [--typ RODZAJ]",
               "pokazuje zawartość pliku listy jako JSON: identyfikator typu, klasę i pola każdego rekordu "
               "(RODZAJ: numer rodzaju danych 0-43, jego nazwa w rejestrze, nazwa pliku lub klasa listy)",
               pokaz};
Rejestracja r2{"eksport", "PLIK [--separator ZNAK] [--typ RODZAJ]",
               "wypisuje wiersz tytułów i po jednym wierszu eksportu na każdy rekord generyczny pliku listy "
               "(separator domyślnie \";\", \"tab\" oznacza tabulator)",
               eksport};

} // namespace
} // namespace qor::narzedzie
