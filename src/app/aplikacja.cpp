#include "app/aplikacja.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QLocale>
#include <memory>
#include <optional>
#include <vector>

#include "app/praca_obok.h"
#include "persistence/blad.h"
#include "persistence/cichy_start.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/rejestr_typow.h"
#include "persistence/srodowisko.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {

// ---- error display ------------------------------------------------------------------------

void PokazBlad(const std::exception& e)
{
    if (const auto* b = dynamic_cast<const Blad*>(&e)) {
        Komunikat(b->tekst());
        return;
    }
    Komunikat(QStringLiteral("%Wystąpił nieoczekiwany błąd programu.\r\n") + QString::fromLocal8Bit(e.what()));
}

void PokazNieznanyBlad() { Komunikat(QStringLiteral("%Wystąpił nieoczekiwany błąd programu.")); }

// ---- command line and framework state -------------------------------------------------------

namespace {
struct StanAplikacji {
    std::optional<QString> linia;
    QString nazwaProgramu = QStringLiteral("Programy QOR 2026");
    QString plikPomocy;
    bool pokazOkno = true;
    bool zakonczenie = false;
    KoniecKrokuAplikacji koniec = KoniecKrokuAplikacji::Dalej;
    bool krokRozpoczety = false;
    std::unique_ptr<ZnacznikInstancji> znacznik;
    std::function<bool(const QStringList&)> przekazanieKopii;
    std::unique_ptr<QObject> aplikacja;
    std::function<std::unique_ptr<QObject>()> tworcaObiektu;
    std::function<QStringList()> lista;
    QHash<QString, std::function<void()>> oknaPrzelacznikow;
    std::function<void()> skroty;
    std::function<void()> usuwator;
    bool kursorStartu = false;
};
StanAplikacji& stan() { return srodowisko().stan<StanAplikacji>(); }
} // namespace

QString LiniaPolecen()
{
    if (stan().linia) return *stan().linia;
    QStringList a = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    if (!a.isEmpty()) a.removeFirst();
    return a.join(QLatin1Char(' '));
}
void UstawLiniePolecen(const QString& linia)
{
    if (linia.isNull()) stan().linia.reset();
    else stan().linia = linia;
}
bool JestPrzelacznik(const QString& p) { return LiniaPolecen().contains(p, Qt::CaseInsensitive); }

QString RodzinaProduktow() { return QStringLiteral("Programy QOR"); }
QString NazwaProgramu() { return stan().nazwaProgramu; }
void UstawNazweProgramu(const QString& n) { stan().nazwaProgramu = n; }
QString PlikPomocy() { return stan().plikPomocy; }
QString SymbolWaluty() { return QStringLiteral("zł"); }
bool AutomatyczniePokazOknoGlowne() { return stan().pokazOkno; }
void UstawAutomatycznePokazanie(bool p) { stan().pokazOkno = p; }
bool ZadanoZakonczenia() { return stan().zakonczenie; }
void ZarejestrujOknoPrzelacznika(const QString& p, std::function<void()> okno)
{
    stan().oknaPrzelacznikow.insert(p.toLower(), std::move(okno));
}
void UstawSprawdzanieSkrotow(std::function<void()> f) { stan().skroty = std::move(f); }
void UstawOknoUsuwatora(std::function<void()> okno) { stan().usuwator = std::move(okno); }
bool JestOknoUsuwatora() { return bool(stan().usuwator); }
bool PokazUsuwatorZarejestrowany()
{
    if (!stan().usuwator) return false;
    stan().usuwator();
    return true;
}
KoniecKrokuAplikacji JakZakonczylSieKrok() { return stan().koniec; }
void UstawPrzekazanieKopii(std::function<bool(const QStringList&)> f) { stan().przekazanieKopii = std::move(f); }
void UstawTworceObiektuAplikacji(std::function<std::unique_ptr<QObject>()> f) { stan().tworcaObiektu = std::move(f); }
void ZapomnijKursorStartu() { stan().kursorStartu = false; }

// ---- single instance ----------------------------------------------------------------------

ZnacznikInstancji::ZnacznikInstancji(const QString& plikProgramu) : program_(plikProgramu)
{
    const QByteArray skrot = QCryptographicHash::hash(plikProgramu.toUtf8(), QCryptographicHash::Sha1).toHex().left(20);
    plik_ = QDir(srodowisko().folderUruchomieniowy())
                .filePath(QStringLiteral("qor-") + QString::fromLatin1(skrot) + QStringLiteral(".znacznik"));
}

bool ZnacznikInstancji::istnieje() const
{
    QFile f(plik_);
    if (!f.open(QIODevice::ReadOnly)) return false;
    // The program's file, then (on the second line) the process that wrote it.
    const QString tresc = QString::fromUtf8(f.readAll());
    f.close();
    const qsizetype koniec = tresc.indexOf(u'\n');
    if (tresc.left(koniec) != program_) return false;
    if (koniec < 0) return true; // written by an older copy: no process to check
    bool ok = false;
    const qint64 pid = tresc.mid(koniec + 1).trimmed().toLongLong(&ok);
    if (!ok || pid <= 0) return true;
    // A marker left by a process that no longer runs is stale: it is removed, nobody is asked.
    if (::kill(pid_t(pid), 0) != 0 && errno == ESRCH) {
        QFile::remove(plik_);
        return false;
    }
    return true;
}

bool ZnacznikInstancji::dodaj()
{
    // The runtime folder does not outlive the session: the marker needs no sync to disk.
    return ZapiszCalyPlik(plik_, (program_ + u'\n' + QString::number(QCoreApplication::applicationPid())).toUtf8(), nullptr,
                          Trwalosc::BezSynchronizacji);
}

void ZnacznikInstancji::usun()
{
    if (istnieje()) QFile::remove(plik_);
}

QString TekstPytaniaOKopii(const QString& plikProgramu, const QString& nazwaProgramu)
{
    return QStringLiteral("<img src=\"lsys:") + plikProgramu + QStringLiteral("\">") + QStringLiteral("<b> ") + nazwaProgramu +
           QStringLiteral(":<br>") + QStringLiteral("Przynajmniej jedna kopia tego programu jest lub była przed chwilą ") +
           QStringLiteral("uruchomiona. Czy jesteś pewien, że chcesz uruchomić ") + QStringLiteral("KOLEJNĄ kopię tego samego programu?") +
           QStringLiteral("\r\n") + QStringLiteral("\r\n") + QStringLiteral("Zignoruj to ostrzeżenie, jeśli poprzednia ") +
           QStringLiteral("kopia programu niespodziewanie zakończyła pracę.");
}

// ---- clock and help file ------------------------------------------------------------------

QDate NajwczesniejszaData() { return QDate(2002, 10, 9); }
bool ZegarPoprawny(const QDate& dzis) { return dzis >= NajwczesniejszaData(); }
QString TekstZlejDaty()
{
    return QStringLiteral("Niestety, masz źle ustawioną datę w komputerze.") + QStringLiteral("\r\n") +
           QStringLiteral("Uruchom Panel Sterowania i ustaw datę na właściwą. ") + QStringLiteral("Bez tego program nie będzie działać.");
}

QString SzukajPomocyWPodfolderach(const QString& folder)
{
    // Then the subfolders, but only those where help files live ("doc", "pomoc", any letter case)
    // and what lies under them, to a limited depth and number of folders, without following
    // links: a program installed in a big folder (/usr, /opt) must not stall start-up walking it.
    constexpr int kGlebokosc = 3, kNajwiecejFolderow = 200;
    const QStringList filtr{QStringLiteral("qor.hlp")};
    QList<std::pair<QString, int>> kolejka;
    for (const QString& p : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
        if (p.compare(QLatin1String("doc"), Qt::CaseInsensitive) == 0 || p.compare(QLatin1String("pomoc"), Qt::CaseInsensitive) == 0)
            kolejka.append({QDir(folder).filePath(p), 1});
    for (int i = 0; i < kolejka.size() && i < kNajwiecejFolderow; ++i) {
        const auto [f, glebokosc] = kolejka.at(i);
        const QDir d(f);
        const QStringList tu = d.entryList(filtr, QDir::Files);
        if (!tu.isEmpty()) return d.filePath(tu.first());
        if (glebokosc >= kGlebokosc) continue;
        for (const QString& p : d.entryList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::NoSymLinks, QDir::Name))
            kolejka.append({d.filePath(p), glebokosc + 1});
    }
    return QString();
}

QString ZnajdzPodrecznik(const QString& folder)
{
    // The HTML manual: "index.html" of the "pomoc" subfolder (any letter case).
    for (const QString& p : QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name)) {
        if (p.compare(QLatin1String("pomoc"), Qt::CaseInsensitive) != 0) continue;
        const QString indeks = QDir(QDir(folder).filePath(p)).filePath(QStringLiteral("index.html"));
        if (QFileInfo(indeks).isFile()) return indeks;
    }
    return QString();
}

QString ZnajdzPlikPomocy()
{
    const QString sekcja = QStringLiteral("Plik Pomocy");
    const QString klucz = QStringLiteral("Plik");
    QString plik = Ustawienia::CzytajIni(sekcja, klucz);
    if (plik.isEmpty() || !QFileInfo(plik).isFile()) {
        plik.clear();
        const QString folder = srodowisko().folderProgramu();
        const QStringList filtr{QStringLiteral("qor.hlp")}; // letter case does not matter
        const QStringList tu = QDir(folder).entryList(filtr, QDir::Files);
        if (!tu.isEmpty()) plik = QDir(folder).filePath(tu.first());
        else plik = SzukajPomocyWPodfolderach(folder);
        if (plik.isEmpty()) plik = ZnajdzPodrecznik(folder);
    }
    Ustawienia::ZapiszIni(sekcja, klucz, plik);
    stan().plikPomocy = plik;
    return plik;
}

// ---- other programs of the maker -------------------------------------------------------------

namespace {
using ProcesyIPliki = std::vector<std::pair<QByteArray, QString>>;

// Straight through the process folder (one stat and one readlink per process, relative to the
// open folder): the scan runs at every start, before the main window. Safe on any thread.
ProcesyIPliki przegladajProcesy()
{
    ProcesyIPliki znalezione;
    DIR* katalog = opendir("/proc");
    if (!katalog) return {};
    const int fd = dirfd(katalog);
    const uid_t ja = ::getuid();
    char cel[4096];
    char sciezka[64];
    while (const dirent* e = readdir(katalog)) {
        const char* n = e->d_name;
        if (!*n) continue;
        bool liczba = true;
        for (const char* c = n; *c; ++c)
            if (*c < '0' || *c > '9') liczba = false;
        if (!liczba || std::strlen(n) > 20) continue;
        // Only the user's own processes count: another user's programs work on their own data (and
        // the administrator, who can read every process, is no exception). One that just ended
        // gives no target and contributes nothing.
        struct stat st {};
        if (fstatat(fd, n, &st, 0) != 0 || st.st_uid != ja) continue;
        std::snprintf(sciezka, sizeof sciezka, "%s/exe", n);
        const ssize_t d = readlinkat(fd, sciezka, cel, sizeof cel);
        if (d <= 0 || size_t(d) >= sizeof cel) continue;
        const QString exe = QFile::decodeName(QByteArray(cel, qsizetype(d)));
        if (exe.endsWith(QLatin1String(" (deleted)"))) continue;
        znalezione.emplace_back(QByteArray(n), exe);
    }
    closedir(katalog);
    return znalezione;
}

// The list ZacznijSciezkiProcesow has made on another processor, until SciezkiProcesow takes it.
struct ProcesyZawczasu {
    ProcesyIPliki lista;
    std::unique_ptr<app::PracaObok> praca; // after the list: waited for before the list goes
};
struct StanProcesow {
    std::unique_ptr<ProcesyZawczasu> zawczasu;
};
} // namespace

void ZacznijSciezkiProcesow()
{
    auto z = std::make_unique<ProcesyZawczasu>();
    ProcesyIPliki* lista = &z->lista;
    z->praca = std::make_unique<app::PracaObok>([lista] { *lista = przegladajProcesy(); });
    srodowisko().stan<StanProcesow>().zawczasu = std::move(z);
}

QStringList SciezkiProcesow()
{
    ProcesyIPliki znalezione;
    if (std::unique_ptr<ProcesyZawczasu> z = std::move(srodowisko().stan<StanProcesow>().zawczasu)) {
        z->praca->zaczekaj();
        znalezione = std::move(z->lista);
    } else {
        znalezione = przegladajProcesy();
    }
    // The processes in the order of their folder names, as a listing of the folder by name gives them.
    std::sort(znalezione.begin(), znalezione.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList w;
    w.reserve(qsizetype(znalezione.size()));
    for (auto& z : znalezione) w << std::move(z.second);
    return w;
}

QStringList FiltrujUruchomione(const QStringList& sciezki, const QString& program)
{
    // Program files on Linux have no ".exe": every executable path counts.
    QStringList w;
    for (const QString& s : sciezki) {
        if (s.isEmpty()) continue;
        if (w.isEmpty() && s.compare(program, Qt::CaseInsensitive) == 0) continue;
        bool jest = false;
        for (const QString& e : std::as_const(w))
            if (e.startsWith(s, Qt::CaseInsensitive)) jest = true;
        if (!jest) w << s;
    }
    return w;
}

QStringList ListaUruchomionych()
{
    if (stan().lista) return stan().lista();
    return FiltrujUruchomione(SciezkiProcesow(), srodowisko().plikProgramu());
}

bool ListaUruchomionych(QStringList& lista)
{
    lista = ListaUruchomionych();
    return !lista.isEmpty();
}

void UstawListeUruchomionych(std::function<QStringList()> f) { stan().lista = std::move(f); }

QStringList ProgramyPominiete()
{
    // The maker's menu program, the installer, and the command-line tool "qor" (it shares the
    // framework but opens no data set of its own).
    QStringList w{QStringLiteral("qormenu"), QStringLiteral("menu.exe"), QStringLiteral("instaluj.exe"), QStringLiteral("instaluj"),
                  QStringLiteral("/qor")};
    const QString dodatkowe = Ustawienia::CzytajTekst(QStringLiteral("Systemowe"), QStringLiteral("Programy pominięte"));
    for (const QString& s : dodatkowe.split(QLatin1Char(';'), Qt::SkipEmptyParts)) w << s.trimmed();
    return w;
}

bool InneProgramy(bool pytaj, bool zakonczPrzyOdmowie)
{
    const QString ja = QFileInfo(srodowisko().plikProgramu()).canonicalFilePath();
    const QStringList pominiete = ProgramyPominiete();
    QStringList nazwy;
    for (const QString& plik : ListaUruchomionych()) {
        const QString kanon = QFileInfo(plik).canonicalFilePath();
        if (kanon.isEmpty() || kanon == ja) continue;
        const QString nazwa = QLatin1Char('/') + QFileInfo(plik).fileName();
        bool pomin = false;
        for (const QString& p : pominiete)
            if (nazwa.endsWith(p, Qt::CaseInsensitive)) pomin = true;
        if (pomin) continue;
        const TNazwaAplikacji n = TNazwaAplikacji::zPliku(plik);
        if (!n.Firma.contains(QLatin1String("qor"), Qt::CaseInsensitive)) continue;
        if (!nazwy.contains(n.Pelna)) nazwy << n.Pelna;
    }
    if (nazwy.isEmpty()) return false;
    if (!pytaj) return true;
    const bool dalej = KomunikatDwa(
        QStringLiteral("Działa już inny program QOR korzystający z tego samego zestawu danych. Czy mimo to uruchomić ten program?"),
        QStringLiteral("Zalecamy uruchamianie tylko jednego programu QOR naraz: programy korzystające ze wspólnych danych "
                       "mogłyby nawzajem zastępować swoje zmiany.\r\nUruchomiony program:\r\n") +
            nazwy.join(QStringLiteral("\r\n")));
    if (dalej) return false;
    if (zakonczPrzyOdmowie) stan().zakonczenie = true;
    return true;
}

void ZakonczNatychmiast(int kod)
{
    UruchomKoniec();
    ZapisGrupowy::zapiszZebrane();
    std::fflush(nullptr);
    std::_Exit(kod);
}

// ---- the application step ---------------------------------------------------------------------

namespace {
struct Przelacznik {
    const char* tekst;
    const char* okno; // nullptr: ends without a window; else the message while it is not built
};
// The whole sentence per window, so that the adjective agrees with the noun's gender.
const Przelacznik kKonczace[] = {
    {"/instaluj", "Instalator programu nie jest dostępny"},
    {"/pierwszykrok", nullptr},
    {"/about", "Okno „O programie” nie jest dostępne"},
    {"/ustawienia", "Okno ustawień drukowania nie jest dostępne"},
    {"/kopiezapasowe", "Okno ustawień kopii zapasowych nie jest dostępne"},
    {"/usuwator", "Deinstalator programu nie jest dostępny"},
};

WynikStartu zakoncz(KoniecKrokuAplikacji jak)
{
    stan().koniec = jak;
    return WynikStartu::ZakonczProgram;
}
} // namespace

WynikStartu KrokAplikacji()
{
    auto& s = stan();
    s.krokRozpoczety = true;
    s.koniec = KoniecKrokuAplikacji::Dalej;
    s.zakonczenie = false;
    const QString program = srodowisko().plikProgramu();

    // 1. the application object
    s.aplikacja = s.tworcaObiektu ? s.tworcaObiektu() : nullptr;

    // 2. single instance
    s.znacznik = std::make_unique<ZnacznikInstancji>(program);
    if (s.znacznik->istnieje()) {
        // A running copy that answers takes the arguments and comes to the front instead.
        if (s.przekazanieKopii && s.przekazanieKopii(QCoreApplication::arguments().mid(1)))
            return zakoncz(KoniecKrokuAplikacji::PrzekazanoKopii);
        if (!Komunikat(TekstPytaniaOKopii(program, NazwaProgramu()))) return zakoncz(KoniecKrokuAplikacji::OdmowaKopii);
    } else {
        s.znacznik->dodaj();
    }

    // 3. clock
    if (!ZegarPoprawny(Zegar::dzis())) {
        Komunikat(TekstZlejDaty());
        return zakoncz(KoniecKrokuAplikacji::ZlaData);
    }

    // 4. help file
    ZnajdzPlikPomocy();

    // 5. hourglass, currency and date separator
    if (!s.kursorStartu) {
        UstawKursor(Kursor::Zajety);
        s.kursorStartu = true;
    }
    QLocale::setDefault(QLocale(QLocale::Polish, QLocale::Poland));
    UstawSeparatorDaty(QLatin1Char('-'));

    // 6. application names; the program's path for the maker's other programs
    const TNazwaAplikacji& n = TNazwaAplikacji::programu();
    Rejestr::Zapisz(KorzenRejestru::Maszyna, QStringLiteral("Software\\QOR\\ścieżki"), n.Produkt, program);

    // 7. the cursors of the application step are registered by the windows' part of this hook
    //    (app/okna/okna_aplikacji.h)

    // 8. first run: desktop shortcuts
    if (JestPrzelacznik(QStringLiteral("/pierwszyraz")) && s.skroty) s.skroty();

    // 9. other programs of the maker
    const QString nazwaPliku = QFileInfo(program).fileName();
    if (!nazwaPliku.endsWith(QLatin1String("instaluj.exe"), Qt::CaseInsensitive) &&
        !nazwaPliku.endsWith(QLatin1String("instaluj"), Qt::CaseInsensitive) &&
        !nazwaPliku.endsWith(QLatin1String("taryfikator"), Qt::CaseInsensitive)) {
        if (InneProgramy(true, true)) return zakoncz(KoniecKrokuAplikacji::InnyProgram);
    }

    // 10. switches that end the program
    for (const auto& p : kKonczace) {
        const QString tekst = QString::fromUtf8(p.tekst);
        if (!JestPrzelacznik(tekst)) continue;
        UstawCichyStart(true);
        UstawAutomatycznePokazanie(false);
        if (p.okno) {
            const auto okno = s.oknaPrzelacznikow.value(tekst);
            if (okno) okno();
            else
                Komunikat(QStringLiteral("!") + QString::fromUtf8(p.okno) +
                          QStringLiteral(" w tej wersji programu.\r\nProgram kończy pracę."));
        }
        return zakoncz(KoniecKrokuAplikacji::Przelacznik);
    }
    return WynikStartu::Dalej;
}

void KoniecAplikacji()
{
    auto& s = stan();
    if (!s.krokRozpoczety) return;
    s.krokRozpoczety = false;
    // The marker of a copy that still runs stays (a refused or handed-over second start).
    if (s.znacznik && s.koniec != KoniecKrokuAplikacji::OdmowaKopii && s.koniec != KoniecKrokuAplikacji::PrzekazanoKopii &&
        s.koniec != KoniecKrokuAplikacji::ZlaData)
        s.znacznik->usun();
    s.znacznik.reset();
    s.aplikacja.reset();
    KoniecStartu();
    // "!!kopia.qor" left in the data folder gets the date in its name.
    const QString kopia = QDir(srodowisko().folderDanych()).filePath(QStringLiteral("!!kopia.qor"));
    if (QFile::exists(kopia))
        QFile::rename(kopia, kopia + Zegar::teraz().toString(QStringLiteral("_yyMMdd_hhmm_")) + QStringLiteral(".log"));
}

void KoniecStartu()
{
    auto& s = stan();
    if (s.kursorStartu) UstawKursor(Kursor::Normalny);
    s.kursorStartu = false;
}

} // namespace qor
