#include "business/urzedy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <set>
#include <sys/stat.h>

#include "business/banki.h"
#include "business/walidacja.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/porownanie.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"

namespace qor {
namespace {

// The version of a file as stat(2) tells it (cheaper than StempelPliku, for lookups per number).
struct WersjaPliku {
    bool jest = false;
    dev_t urzadzenie = 0;
    ino_t wezel = 0;
    off_t rozmiar = 0;
    qint64 sekundy = 0, nanosekundy = 0;
    bool operator==(const WersjaPliku&) const = default;
};
WersjaPliku Wersja(const QByteArray& sciezka)
{
    struct stat st {};
    WersjaPliku w;
    if (::stat(sciezka.constData(), &st) != 0) return w;
    w.jest = true;
    w.urzadzenie = st.st_dev;
    w.wezel = st.st_ino;
    w.rozmiar = st.st_size;
    w.sekundy = st.st_mtim.tv_sec;
    w.nanosekundy = st.st_mtim.tv_nsec;
    return w;
}

// ---- the exceptions file ----------------------------------------------------------------------
// An INI file kept as its lines: only the entries of section "Wyjątki" are interpreted, every
// other line is written back as it was. Read again when the file changed on disk.
class WyjatkiNIP {
public:
    static WyjatkiNIP& instancja();

    QString czytaj(const QString& plik, const QString& klucz)
    {
        odswiez(plik);
        if (wartosci_.isEmpty()) return QString();
        return wartosci_.value(KluczBezWielkosci(klucz));
    }

    // Sets one entry; the file is written only when the value changes (inside a ZapisGrupowy once,
    // at its end). False when the file could not be written.
    bool zapisz(const QString& plik, const QString& klucz, QString wartosc)
    {
        wartosc.replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        odswiez(plik);
        const QString k = KluczBezWielkosci(klucz);
        const auto it = wartosci_.constFind(k);
        if (it != wartosci_.constEnd() && *it == wartosc) return true;
        wartosci_.insert(k, wartosc);
        const QString linia = klucz + QLatin1Char('=') + wartosc;
        const qsizetype i = wiersze_.value(k, -1);
        if (i >= 0) {
            linie_[i] = linia;
        } else {
            if (koniecSekcji_ < 0) {
                if (!linie_.isEmpty() && !linie_.last().trimmed().isEmpty()) linie_.append(QString());
                linie_.append(QStringLiteral("[Wyjątki]"));
                koniecSekcji_ = linie_.size();
            }
            linie_.insert(koniecSekcji_, linia);
            for (auto& w : wiersze_)
                if (w >= koniecSekcji_) ++w;
            wiersze_.insert(k, koniecSekcji_);
            ++koniecSekcji_;
        }
        if (ZapisGrupowy::trwa()) {
            brudny_ = true;
            ZapisGrupowy::poZakonczeniu(&WyjatkiNIP::zapiszOdlozone);
            return true;
        }
        return zapiszPlik();
    }

    static void zapiszOdlozone() { instancja().zapiszPlik(); }

private:
    void odswiez(const QString& plik)
    {
        if (brudny_ && plik == plik_) return; // changes not yet written are newer than the file
        if (plik != plik_) plik8_ = QFile::encodeName(plik);
        const WersjaPliku st = Wersja(plik8_);
        if (wczytany_ && plik == plik_ && st == stempel_) return;
        wczytany_ = true;
        plik_ = plik;
        stempel_ = st;
        linie_.clear();
        wartosci_.clear();
        wiersze_.clear();
        koniecSekcji_ = -1;
        utf8_ = false;
        QFile f(plik);
        if (!st.jest || !f.open(QIODevice::ReadOnly)) return;
        const QByteArray b = f.readAll();
        QString tekst;
        if (b.startsWith("\xEF\xBB\xBF")) {
            utf8_ = true;
            tekst = QString::fromUtf8(b.mid(3));
        } else {
            tekst = cp1250::dekoduj(b);
        }
        linie_ = tekst.split(QLatin1Char('\n'));
        if (!linie_.isEmpty() && linie_.last().isEmpty()) linie_.removeLast();
        bool wSekcji = false;
        for (qsizetype i = 0; i < linie_.size(); ++i) {
            if (linie_[i].endsWith(QLatin1Char('\r'))) linie_[i].chop(1);
            const QString t = linie_[i].trimmed();
            if (t.startsWith(QLatin1Char('[')) && t.indexOf(QLatin1Char(']')) > 0) {
                wSekcji = RowneBezWielkosci(t.mid(1, t.indexOf(QLatin1Char(']')) - 1).trimmed(), u"Wyjątki");
                if (wSekcji) koniecSekcji_ = i + 1;
                continue;
            }
            if (!wSekcji) continue;
            if (!t.isEmpty() && !t.startsWith(QLatin1Char(';'))) koniecSekcji_ = i + 1;
            const qsizetype r = t.indexOf(QLatin1Char('='));
            if (r <= 0 || t.startsWith(QLatin1Char(';'))) continue;
            const QString k = KluczBezWielkosci(t.left(r).trimmed());
            if (wartosci_.contains(k)) continue; // the first entry counts, as for a profile reader
            QString v = t.mid(r + 1).trimmed();
            if (v.size() >= 2 && v.front() == QLatin1Char('"') && v.back() == QLatin1Char('"')) v = v.mid(1, v.size() - 2);
            wartosci_.insert(k, v);
            wiersze_.insert(k, i);
        }
    }

    bool zapiszPlik()
    {
        brudny_ = false;
        QString tekst;
        for (const QString& l : linie_) tekst += l + QStringLiteral("\r\n");
        bool straty = false;
        QByteArray bajty;
        if (!utf8_) bajty = cp1250::koduj(tekst, &straty);
        if (utf8_ || straty) {
            utf8_ = true;
            bajty = QByteArray("\xEF\xBB\xBF") + tekst.toUtf8();
        }
        QDir().mkpath(QFileInfo(plik_).absolutePath());
        BlokadaPlikuUstawien blokada(plik_);
        QString blad;
        if (!ZapiszCalyPlik(plik_, bajty, &blad)) {
            wczytany_ = false;
            Komunikat(QStringLiteral("!Nie udało się zapisać listy wyjątków NIP %1 (%2).").arg(QDir::toNativeSeparators(plik_), blad));
            return false;
        }
        stempel_ = Wersja(plik8_);
        return true;
    }

    QString plik_;
    QByteArray plik8_;
    WersjaPliku stempel_;
    bool wczytany_ = false;
    bool brudny_ = false;
    bool utf8_ = false;
    QStringList linie_;
    QHash<QString, QString> wartosci_;  // key without regard to case -> value
    QHash<QString, qsizetype> wiersze_; // key -> its line
    qsizetype koniecSekcji_ = -1;       // where a new entry of the section goes
};

// ---- the prefix index ---------------------------------------------------------------------------
struct IndeksUrzedow {
    const tQorList* lista = nullptr;
    const void* dane = nullptr;
    int liczba = -1;
    const tQorTrwaly* pierwszy = nullptr;
    const tQorTrwaly* ostatni = nullptr;
    QHash<QString, int> prefiksy; // prefix (without regard to case) -> first office with it
    std::set<qsizetype> dlugosci; // lengths of the prefixes present
    // The further prefixes of the table beside the file, asked only when the records give none.
    QString plikTabeli;
    WersjaPliku wersjaTabeli;
    QHash<QString, int> dalsze;
    std::set<qsizetype> dlugosciDalszych;
    QHash<int, QStringList> dalszeUrzedu; // office -> its prefixes of the table

    bool aktualny(const tQorList* l) const
    {
        const int n = l->Count();
        return lista == l && liczba == n && dane == l->items().data() && pierwszy == (n ? l->Items(0) : nullptr) &&
               ostatni == (n ? l->Items(n - 1) : nullptr);
    }
    void zbuduj(const tQorList* l)
    {
        prefiksy.clear();
        dlugosci.clear();
        const int n = l->Count();
        for (int i = 0; i < n; ++i) {
            auto* u = dynamic_cast<const TUrzadSkarbowy*>(l->Items(i));
            if (!u) continue;
            for (const QString* p : {&u->PrefiksNIP1, &u->PrefiksNIP2}) {
                if (p->isEmpty()) continue;
                const QString k = KluczBezWielkosci(*p);
                if (!prefiksy.contains(k)) prefiksy.insert(k, i); // the first office wins
                dlugosci.insert(p->size());
            }
        }
        zbudujTabele(l);
        lista = l;
        liczba = n;
        dane = l->items().data();
        pierwszy = n ? l->Items(0) : nullptr;
        ostatni = n ? l->Items(n - 1) : nullptr;
    }

    // Reads the table again when it is another file or changed on disk.
    void zbudujTabele(const tQorList* l)
    {
        const QString plik = PlikDalszychPrefiksow();
        const WersjaPliku w = Wersja(QFile::encodeName(plik));
        plikTabeli = plik;
        wersjaTabeli = w;
        dalsze.clear();
        dlugosciDalszych.clear();
        dalszeUrzedu.clear();
        if (plik.isEmpty()) return;
        QHash<QString, int> poKodzie, poNazwie;
        for (int i = l->Count() - 1; i >= 0; --i) {
            auto* u = dynamic_cast<const TUrzadSkarbowy*>(l->Items(i));
            if (!u) continue;
            if (!u->Dodatkowe1.isEmpty()) poKodzie.insert(u->KodUS(), i);
            poNazwie.insert(KluczBezWielkosci(u->Nazwa + QLatin1Char('|') + u->Miasto), i);
        }
        for (const DalszyPrefiksUrzedu& d : CzytajDalszePrefiksyUrzedow(plik)) {
            int i = d.kodUS.isEmpty() ? -1 : poKodzie.value(d.kodUS, -1);
            if (i < 0) i = poNazwie.value(KluczBezWielkosci(d.nazwa + QLatin1Char('|') + d.miasto), -1);
            if (i < 0 || d.prefiks.isEmpty()) continue;
            const QString k = KluczBezWielkosci(d.prefiks);
            if (dalsze.contains(k)) continue;
            dalsze.insert(k, i);
            dlugosciDalszych.insert(d.prefiks.size());
            dalszeUrzedu[i] << d.prefiks;
        }
    }
    void odswiezTabele(const tQorList* l)
    {
        const QString plik = PlikDalszychPrefiksow();
        if (plik != plikTabeli || Wersja(QFile::encodeName(plik)) != wersjaTabeli) zbudujTabele(l);
    }
};

int Najpierwszy(const QHash<QString, int>& h, const std::set<qsizetype>& dlugosci, const QString& d)
{
    int najlepszy = -1;
    for (qsizetype dl : dlugosci) {
        if (dl > d.size()) break;
        const auto it = h.constFind(d.left(dl));
        if (it != h.constEnd() && (najlepszy < 0 || *it < najlepszy)) najlepszy = *it;
    }
    return najlepszy;
}

// The open list `Urzedy`, the file WczytajUrzedy read, the index of the offices and what
// PlikWyjatkowNIP found last; a fresh state closes the list.
struct StanUrzedow {
    tQorList* urzedy = nullptr;
    QString plik;
    IndeksUrzedow indeks;
    struct {
        QString ini, wynik;
        QByteArray ini8;
        WersjaPliku stempel;
    } wyjatki;
    WyjatkiNIP wyjatkiNip;
    StanUrzedow() = default;
    StanUrzedow(const StanUrzedow&) = delete;
    StanUrzedow& operator=(const StanUrzedow&) = delete;
    ~StanUrzedow() { zamknij(); }
    void zamknij()
    {
        if (!urzedy) return;
        UserLists().removeAll(urzedy);
        ReferenceLists().removeAll(urzedy);
        indeks = IndeksUrzedow{};
        plik.clear();
        urzedy->FreeAll();
        delete urzedy;
        urzedy = nullptr;
    }
};
StanUrzedow& stan() { return srodowisko().stan<StanUrzedow>(); }
WyjatkiNIP& WyjatkiNIP::instancja() { return stan().wyjatkiNip; }
IndeksUrzedow& indeks() { return stan().indeks; }

void zapomnij() { stan().zamknij(); }

QString tekst(const QByteArray& b) { return cp1250::dekoduj(b); }

} // namespace

// ---- the stored class -------------------------------------------------------------------------

} // namespace qor

QString TUrzadSkarbowy::KodUS() const { return qor::cp1250::dekoduj(Dodatkowe1); }
void TUrzadSkarbowy::UstawKodUS(const QString& kod) { Dodatkowe1 = qor::cp1250::koduj(kod); }

void TUrzadSkarbowy::Load(qor::tQorStream& s)
{
    for (QString* t : {&Nazwa, &Adres, &KodPocztowy, &Miasto, &Konto, &PrefiksNIP1, &PrefiksNIP2, &WyjatkiNIP}) *t = s.ReadString();
    for (QByteArray* t : {&Dodatkowe1, &Dodatkowe2, &Dodatkowe3, &Dodatkowe4}) *t = s.ReadText();
    Znacznik = s.ReadByte();
    for (QByteArray* t : {&Dodatkowe5, &Dodatkowe6, &Dodatkowe7, &Dodatkowe8, &Dodatkowe9}) *t = s.ReadText();
    IBAN = s.ReadByte();
    s.ReadExactBlock(Rezerwa.data(), qint64(Rezerwa.size()));
}

void TUrzadSkarbowy::Store(qor::tQorStream& s)
{
    for (const QString* t : {&Nazwa, &Adres, &KodPocztowy, &Miasto, &Konto, &PrefiksNIP1, &PrefiksNIP2, &WyjatkiNIP}) s.WriteString(*t);
    if (WyjatkiNIP.contains(QLatin1Char(' '))) {
        // Every NIP of the list is recorded under its digits, the form UrzadDlaNIP looks up.
        const QString plik = qor::PlikWyjatkowNIP();
        for (const QString& pozycja : WyjatkiNIP.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
            const QString nip = qor::TylkoCyfry(pozycja);
            if (!nip.isEmpty()) qor::WyjatkiNIP::instancja().zapisz(plik, nip, Nazwa + QLatin1Char('|') + Miasto);
        }
    }
    for (const QByteArray* t : {&Dodatkowe1, &Dodatkowe2, &Dodatkowe3, &Dodatkowe4}) s.WriteText(*t);
    s.WriteByte(Znacznik);
    for (const QByteArray* t : {&Dodatkowe5, &Dodatkowe6, &Dodatkowe7, &Dodatkowe8, &Dodatkowe9}) s.WriteText(*t);
    s.WriteByte(IBAN);
    s.WriteBuffer(Rezerwa.data(), qint64(Rezerwa.size()));
}

void TUrzadSkarbowy::ExportString(QChar separator, QString& wynik)
{
    QStringList t{Nazwa, Adres, KodPocztowy, Miasto, Konto, PrefiksNIP1, PrefiksNIP2, WyjatkiNIP};
    for (const QByteArray* b :
         {&Dodatkowe1, &Dodatkowe2, &Dodatkowe3, &Dodatkowe4, &Dodatkowe5, &Dodatkowe6, &Dodatkowe7, &Dodatkowe8, &Dodatkowe9})
        t << qor::tekst(*b);
    wynik = t.join(separator);
}

QStringList TUrzadSkarbowy::NazwyPol() const
{
    QStringList n{QStringLiteral("Nazwa"), QStringLiteral("Adres"),       QStringLiteral("KodPocztowy"), QStringLiteral("Miasto"),
                  QStringLiteral("Konto"), QStringLiteral("PrefiksNIP1"), QStringLiteral("PrefiksNIP2"), QStringLiteral("WyjatkiNIP")};
    for (int i = 1; i <= 4; ++i) n << QStringLiteral("Dodatkowe%1").arg(i);
    n << QStringLiteral("Znacznik");
    for (int i = 5; i <= 9; ++i) n << QStringLiteral("Dodatkowe%1").arg(i);
    n << QStringLiteral("IBAN") << QStringLiteral("Rezerwa");
    return n;
}

namespace qor {

void RejestrujTypyUrzedow()
{
    if (!FindTypeById(2503)) RegisterType<TUrzadSkarbowy>(2503, QStringLiteral("TUrzadSkarbowy"));
}

tQorList* Urzedy() { return stan().urzedy; }

void OtworzBazeUrzedow()
{
    RejestrujTypyUrzedow();
    if (stan().urzedy) return;
    QString nazwa = QStringLiteral("urzedy.dat");
    stan().urzedy = tQorList::Otworz(kRodzajUrzedow, nazwa);
}

void ZamknijBazeUrzedow() { zapomnij(); }

bool WczytajUrzedy(const QString& plik)
{
    RejestrujTypyUrzedow();
    zapomnij();
    stan().plik = plik;
    stan().urzedy = new tQorList();
    return stan().urzedy->LoadFromFile(plik, false);
}

void UrzedyZmienione() { indeks() = IndeksUrzedow{}; }

QString NazwaPlikuDalszychPrefiksow() { return QStringLiteral("urzedy_prefiksy.txt"); }

QString PlikDalszychPrefiksow()
{
    QStringList foldery;
    const QString plikListy = stan().urzedy && !stan().urzedy->FileName.isEmpty() ? stan().urzedy->FileName : stan().plik;
    if (!plikListy.isEmpty()) foldery << QFileInfo(plikListy).absolutePath();
    foldery << srodowisko().folderProgramu();
    for (const QString& f : foldery) {
        const QString p = QDir(f).filePath(NazwaPlikuDalszychPrefiksow());
        if (QFileInfo(p).isFile()) return p;
    }
    return QString();
}

bool ZapiszDalszePrefiksyUrzedow(const QString& plik, const QList<DalszyPrefiksUrzedu>& prefiksy, QString* blad)
{
    QString t = QStringLiteral("; Dalsze prefiksy NIP urzędów skarbowych z urzedy.dat: prefiks=kod urzędu|nazwa|miasto\r\n"
                               "[Prefiksy]\r\n");
    for (const DalszyPrefiksUrzedu& d : prefiksy)
        t += d.prefiks + QLatin1Char('=') + d.kodUS + QLatin1Char('|') + d.nazwa + QLatin1Char('|') + d.miasto + QStringLiteral("\r\n");
    return ZapiszCalyPlik(plik, cp1250::koduj(t), blad);
}

QList<DalszyPrefiksUrzedu> CzytajDalszePrefiksyUrzedow(const QString& plik)
{
    QList<DalszyPrefiksUrzedu> w;
    QFile f(plik);
    if (!f.open(QIODevice::ReadOnly)) return w;
    bool wSekcji = false;
    for (QString l : cp1250::dekoduj(f.readAll()).split(QLatin1Char('\n'))) {
        l = l.trimmed();
        if (l.isEmpty() || l.startsWith(QLatin1Char(';'))) continue;
        if (l.startsWith(QLatin1Char('['))) {
            wSekcji = RowneBezWielkosci(l, u"[Prefiksy]");
            continue;
        }
        const qsizetype r = l.indexOf(QLatin1Char('='));
        if (!wSekcji || r <= 0) continue;
        const QStringList c = l.mid(r + 1).split(QLatin1Char('|'));
        w.append({TylkoCyfry(l.left(r)), c.value(0).trimmed(), c.value(1).trimmed(), c.value(2).trimmed()});
    }
    return w;
}

QStringList PrefiksyUrzedu(const TUrzadSkarbowy& u)
{
    QStringList w;
    for (const QString& p : {u.PrefiksNIP1, u.PrefiksNIP2})
        if (!p.isEmpty()) w << p;
    tQorList* l = stan().urzedy;
    if (!l) return w;
    const int i = l->IndexOf(&u);
    if (i < 0) return w;
    IndeksUrzedow& ix = indeks();
    if (!ix.aktualny(l)) ix.zbuduj(l);
    ix.odswiezTabele(l);
    return w + ix.dalszeUrzedu.value(i);
}

void ZarejestrujUrzedy()
{
    DodajRejestracjeTypow(QStringLiteral("urzędy skarbowe"), &RejestrujTypyUrzedow);
    ZarejestrujHakBazy(8, QStringLiteral("urzędy skarbowe"), QStringLiteral("Odczytuję bazę urzędów skarbowych..."), &OtworzBazeUrzedow,
                       &ZamknijBazeUrzedow);
}

namespace {
QString plikWyjatkow(StanUrzedow& stan)
{
    // Kept while the settings file stays the same file and version (the lookup of a NIP runs it
    // for every number of a long list).
    auto& [ini_, wynik_, ini8_, stempel_] = stan.wyjatki;
    const QString ini = srodowisko().plikUstawien();
    if (ini != ini_) {
        ini8_ = QFile::encodeName(ini);
        wynik_.clear();
    }
    const WersjaPliku st = Wersja(ini8_);
    if (!wynik_.isEmpty() && ini == ini_ && st == stempel_ && !ZapisGrupowy::trwa()) return wynik_;
    const QString domyslny = QFileInfo(QDir::cleanPath(ini)).absolutePath() + QStringLiteral("/wyjatki.nip");
    QString p = Ustawienia::CzytajIni(QStringLiteral("Wyjątki NIP"), QStringLiteral("Plik"), domyslny);
    if (p.isEmpty()) p = domyslny;
    else if (p.size() >= 2 && p.at(1) == QLatin1Char(':')) p = srodowisko().sciezkaWindows(p);
    else p.replace(QLatin1Char('\\'), QLatin1Char('/'));
    ini_ = ini;
    stempel_ = st;
    wynik_ = p;
    return p;
}
} // namespace

QString PlikWyjatkowNIP() { return plikWyjatkow(stan()); }

TUrzadSkarbowy* UrzadDlaNIP(const QString& nip)
{
    const QString d = TylkoCyfry(nip);
    if (d.size() <= 2) return nullptr;
    StanUrzedow& s = stan(); // once: the lookup runs for every number of a long list
    tQorList* l = s.urzedy;
    if (!l) return nullptr;
    l->EnsureLoaded();
    const int n = l->Count();

    if (SprawdzNIP(d)) {
        const QString v = s.wyjatkiNip.czytaj(plikWyjatkow(s), d);
        const qsizetype kreska = v.indexOf(QLatin1Char('|'));
        const QString nazwa = kreska < 0 ? v : v.left(kreska);
        const QString miasto = kreska < 0 ? v : v.mid(kreska + 1);
        if (!nazwa.isEmpty() || !miasto.isEmpty()) {
            for (int i = 0; i < n; ++i) {
                auto* u = dynamic_cast<TUrzadSkarbowy*>(l->Items(i));
                if (u && RowneBezWielkosci(u->Nazwa, nazwa) && RowneBezWielkosci(u->Miasto, miasto)) return u;
            }
            KomunikatZKluczem(QStringLiteral("NIP jest na liście wyjątków, ale nie znalazłem dla niego pasującego urzędu skarbowego!") +
                                  QStringLiteral("\r\n") + QStringLiteral("Ustaw powiązanie jeszcze raz.") + QLatin1Char(' ') + d,
                              QStringLiteral("BrakUrzeduDlaNIPuListaWyjatkow"), true);
        }
    }

    IndeksUrzedow& ix = s.indeks;
    if (!ix.aktualny(l)) ix.zbuduj(l);
    int najlepszy = Najpierwszy(ix.prefiksy, ix.dlugosci, d);
    if (najlepszy < 0) {
        ix.odswiezTabele(l);
        najlepszy = Najpierwszy(ix.dalsze, ix.dlugosciDalszych, d);
    }
    return najlepszy < 0 ? nullptr : static_cast<TUrzadSkarbowy*>(l->Items(najlepszy));
}

QString NazwaUrzeduDlaNIP(const QString& nip)
{
    if (!SprawdzNIP(nip)) return QStringLiteral("BŁĘDNY NIP");
    const TUrzadSkarbowy* u = UrzadDlaNIP(nip);
    return u ? u->Nazwa + QLatin1Char(' ') + u->Miasto : QString();
}

QString SprawdzNIPwPolu(const QString& tekst, PoleZTlem* pole)
{
    const QString d = TylkoCyfry(tekst);
    if (d.isEmpty() || SprawdzNIP(d)) {
        if (pole) pole->ustawTlo(TloPola::Biale);
        return d.isEmpty() ? QString() : NazwaUrzeduDlaNIP(d);
    }
    if (pole) pole->ustawTlo(TloPola::Zolte);
    return QStringLiteral("BŁĘDNY NIP");
}

QString OpisUrzedu(const TUrzadSkarbowy& u)
{
    return Format(u"<b>%s</b><br>%s, %s %s<br>%s", u.Nazwa, u.Adres, u.KodPocztowy, u.Miasto, u.Konto);
}

void WypelnijListeUrzedow(QStringList& linie, QList<tQorTrwaly*>& obiekty, bool krotko)
{
    linie.clear();
    obiekty.clear();
    tQorList* l = stan().urzedy;
    if (!l) return;
    l->EnsureLoaded();
    for (int i = 0; i < l->Count(); ++i) {
        auto* u = dynamic_cast<TUrzadSkarbowy*>(l->Items(i));
        if (!u) continue;
        linie << (krotko ? Format(u"%s %s", u->Nazwa, u->Miasto) : OpisUrzedu(*u));
        obiekty << u;
    }
}

QString KontoUrzedu(const TUrzadSkarbowy& u, const QString& symbol)
{
    if (u.IBAN) {
        const TBankSkladnikiNumeruKonta p = RozlozKonto(u.Konto);
        const QString a = Uzupelnij(QLatin1Char('0'), true, 6, TylkoCyfry(p.Rachunek));
        QString nrb = NumerNRB(p.Bank + QLatin1Char('-') + a + TylkoCyfry(symbol) + QStringLiteral("000000"), false);
        nrb.remove(QLatin1Char(' '));
        return nrb;
    }
    QString s = symbol;
    bool cyfry = !s.isEmpty();
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) cyfry = false;
    if (cyfry && s.size() > 4) s.insert(3, QLatin1Char('-'));
    QString wynik = u.Konto + s;
    ZamienWszystko(u"--", u"-", wynik);
    return wynik;
}

} // namespace qor
