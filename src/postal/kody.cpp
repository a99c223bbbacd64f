#include "postal/kody.h"
#include "persistence/srodowisko.h"

#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/porownanie.h"
#include "persistence/rejestr_typow.h"
#include "persistence/start.h"
#include "persistence/strumien.h"

void TMiasto::Load(qor::tQorStream& s)
{
    Kod = s.ReadString();
    Nazwa = s.ReadString();
}

void TMiasto::Store(qor::tQorStream& s)
{
    s.WriteString(Kod);
    s.WriteString(Nazwa);
}

QStringList TMiasto::NazwyPol() const { return {QStringLiteral("Kod"), QStringLiteral("Nazwa")}; }

void TKodPocztowy::Load(qor::tQorStream& s)
{
    for (QByteArray& t : Teksty) t = s.ReadText();
    s.ReadExactBlock(Blok.data(), qint64(Blok.size()));
}

void TKodPocztowy::Store(qor::tQorStream& s)
{
    for (const QByteArray& t : Teksty) s.WriteText(t);
    s.WriteBuffer(Blok.data(), qint64(Blok.size()));
}

namespace qor::poczta {

QString UjednolicKod(const QString& tekst)
{
    const QString t = tekst.trimmed();
    QString cyfry;
    int separatorow = 0;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t.at(i);
        if (c >= u'0' && c <= u'9') {
            cyfry += c;
            continue;
        }
        // Only between the second and the third digit, and one sign at most besides spaces.
        const bool kreska = c == u'-' || c == u'.' || c.category() == QChar::Punctuation_Dash || c == QChar(0x2212);
        if (cyfry.size() != 2 || (!kreska && c != u' ')) return tekst;
        if (kreska && ++separatorow > 1) return tekst;
    }
    if (cyfry.size() != 5) return tekst;
    const QString kod = cyfry.left(2) + u'-' + cyfry.mid(2);
    // A code already written so is searched as typed, spaces included (a plain substring).
    return t == kod ? tekst : kod;
}
namespace {
// The open lists of codes and towns; a fresh state closes them.
struct StanKodow {
    tQorList* kody = nullptr;
    tQorList* miasta = nullptr;
    StanKodow() = default;
    StanKodow(const StanKodow&) = delete;
    StanKodow& operator=(const StanKodow&) = delete;
    ~StanKodow() { zamknij(); }
    void zamknij()
    {
        for (tQorList** l : {&kody, &miasta}) {
            if (!*l) continue;
            UserLists().removeAll(*l);
            ReferenceLists().removeAll(*l);
            (*l)->FreeAll();
            delete *l;
            *l = nullptr;
        }
    }
};
StanKodow& stan() { return srodowisko().stan<StanKodow>(); }
} // namespace

void RejestrujTypyKodow()
{
    if (!FindTypeById(4051)) RegisterType<TKodItem>(4051, QStringLiteral("TKodItem"));
    if (!FindTypeById(4052)) RegisterType<TKodPocztowy>(4052, QStringLiteral("TKodPocztowy"));
    if (!FindTypeById(44052)) RegisterType<TMiasto>(44052, QStringLiteral("TMiasto"));
}

tQorList* ListaKodow() { return stan().kody; }
tQorList* ListaMiast() { return stan().miasta; }

void OtworzBazeKodow()
{
    RejestrujTypyKodow();
    if (!stan().kody) {
        QString nazwa = QStringLiteral("Kody.dat");
        stan().kody = tQorList::Otworz<tQorGenericLIst>(kRodzajKodow, nazwa);
    }
    if (!stan().miasta) {
        QString nazwa = QStringLiteral("Miasta.dat");
        stan().miasta = tQorList::Otworz<tQorGenericLIst>(kRodzajMiast, nazwa);
    }
}

void ZamknijBazeKodow() { stan().zamknij(); }

bool WczytajMiasta(const QString& plik)
{
    RejestrujTypyKodow();
    if (stan().miasta) {
        UserLists().removeAll(stan().miasta);
        ReferenceLists().removeAll(stan().miasta);
        delete stan().miasta;
        stan().miasta = nullptr;
    }
    auto* l = new tQorGenericLIst();
    if (!l->LoadFromFile(plik, false)) {
        delete l;
        return false;
    }
    stan().miasta = l;
    return true;
}

void ZarejestrujKody()
{
    DodajRejestracjeTypow(QStringLiteral("kody pocztowe"), &RejestrujTypyKodow);
    HakStartowy hak;
    hak.krok = 9;
    hak.nazwa = QStringLiteral("kody pocztowe");
    hak.start = [] {
        PokazSplash(QStringLiteral("Rejestruję bazy danych..."));
        RejestrujTypyKodow();
        KomunikatSplash(QStringLiteral("Odczytuję bazę kodów pocztowych..."));
        OtworzBazeKodow();
        KoniecSplash(); // the group has loaded: the end-of-loading action runs
        return WynikStartu::Dalej;
    };
    ZarejestrujHak(std::move(hak));
}

} // namespace qor::poczta

QString MiastaDlaKodu(const QString& kod)
{
    QString wynik;
    qor::tQorList* lista = qor::poczta::ListaMiast();
    if (!lista || kod.size() != 6) return wynik;
    lista->EnsureLoaded();
    const int n = lista->Count();
    for (int i = 0; i < n; ++i) {
        auto* m = dynamic_cast<TMiasto*>(lista->Items(i));
        if (!m || m->Kod != kod) continue;
        if (wynik.isEmpty()) wynik = m->Nazwa;
        else if (!qor::ZawieraBezWielkosci(wynik, m->Nazwa) && !qor::ZawieraBezWielkosci(m->Nazwa, wynik))
            wynik += QStringLiteral(", ") + m->Nazwa;
    }
    if (wynik.isEmpty()) {
        for (int i = n - 1; i >= 0; --i) {
            auto* m = dynamic_cast<TMiasto*>(lista->Items(i));
            if (m && m->Kod.compare(kod) <= 0) {
                wynik = m->Nazwa;
                break;
            }
        }
    }
    return wynik;
}
