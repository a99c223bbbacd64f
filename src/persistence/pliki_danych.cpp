#include "persistence/pliki_danych.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <cmath>

#include "persistence/cichy_start.h"
#include "persistence/kodowanie.h"
#include "persistence/komunikaty.h"
#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/okna.h"
#include "persistence/srodowisko.h"
#include "persistence/slownie.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zegar.h"
#include "persistence/dziennik.h"

namespace qor {
namespace {

constexpr std::array<RodzajDanych, LiczbaRodzajow> kRodzaje = {{
    {"tts_Brak", "ttsBrak.dat", true},
    {"tts_Dziennik_Wertyka", "Dziennik Wertyka.dat", false},
    {"tts_Kontrahenci", "Kontrahenci.dat", false},
    {"tts_Uzytkownicy", "Użytkownicy.dat", false},
    {"tts_RaportKasowy", "Raport kasowy.dat", false},
    {"tts_Faktury", "Faktury.dat", false},
    {"tts_Towary", "Towary.dat", false},
    {"tts_Rozmowy_Telefoniczne", "Rozmowy telefoniczne.dat", false}, // telephone-tariff calculator
    {"tts_Konta_Email", "Konta Email.dat", false},
    {"tts_Kody_Pocztowe", "Kody.dat", true},
    {"tts_Aplikacje_Internetowe", "Aplikacje Internetowe.dat", false},
    {"tts_Finanse_Domowe", "Finanse domowe.dat", false}, // personal finance
    {"tts_Urzedy_Skarbowe", "urzedy.dat", true},
    {"tts_Terminarz", "Terminarz.dat", false}, // scheduler
    {"tts_Plan_Wertyka", "Plan Wertyka.dat", false},
    {"tts_Taryfy_Telefoniczne", "Taryfy telefoniczne.dat", false}, // telephone-tariff calculator
    {"tts_Budzet_Domowy", "Budżet domowy.dat", false},             // personal finance
    {"tts_Zamowienia", "zamowienia.dat", false},
    {"ttsPlodyRolne", "PlodyRolne.dat", false},
    {"ttsFakturyRR", "FakturyRR.dat", false},
    {"tts_Zadania", "Zadania.dat", false},                       // scheduler
    {"tts_Kategorie_Wydatkow", "Kategorie wydatków.dat", false}, // personal finance
    {"ttsStareKursyWalut", "Kursy_walut.dat", false},
    {"tts_Przypomnienia", "Przypomnienia.dat", false}, // scheduler
    {"tts_Banki", "banki.dat", true},
    {"tts_UrzedySkarbowe_Nowe", "skarbowe.dat", true},
    {"tts_TaryfyInternetowe", "Taryfy Internetowe.dat", false},
    {"tts_Nowy_DialupItems", "Połączenia Dial-Up.dat", false},
    {"tts_WZtki", "WuZetki.dat", false},
    {"tts_Zbiorowka", "zbiorówka.dat", false},
    {"tts_Umowy", "Umowy.dat", false},
    {"tts_DziennikKorespondencji", "Dziennik Korespondencji.dat", false},
    {"tts_TypowiKontrahenci", "Typowi kontrahenci.dat", true},
    {"tts_Delegacje", "Delegacje.dat", false},
    {"tts_Deklaracje", "Deklaracje.dat", false},
    {"tts_Rejestr_zakupow", "Rejestr zakupow.dat", false},
    {"tts_Uslugi_Abonamentowe", "Usługi abonamentowe.dat", false},
    {"tts_FakturyEksportowe", "Faktury Eksportowe.dat", false},
    {"tts_Samochody", "Samochody.dat", false},
    {"tts_KlienciAbonamentowi", "Klienci abonamentowi.dat", false},
    {"tts_FakturyAbonamentowe", "Faktury abonamentowe.dat", false},
    {"tts_Miasta", "Miasta.dat", true},
    {"tts_Male_Banki", "oddzialy.dat", true},
    {"tts_StaleTrasy", "Stałe trasy.dat", false},
}};

QString kluczSciezek() { return QString::fromUtf8(KluczSciezek); }

QString zUkosnikiem(QString f)
{
    if (!f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

// Registry values and settings may hold Windows paths ("c:\qor\Kody.dat"); they mean the
// mapped local folders.
QString sciezkaLokalna(const QString& p)
{
    if (p.size() >= 2 && p.at(1) == QLatin1Char(':')) return srodowisko().sciezkaWindows(p);
    if (p.contains(QLatin1Char('\\'))) return QString(p).replace(QLatin1Char('\\'), QLatin1Char('/'));
    return p;
}

QString nazwaPlikuCzesc(const QString& p)
{
    const QString l = sciezkaLokalna(p);
    const qsizetype i = l.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? l : l.mid(i + 1);
}

QString folderCzesc(const QString& p)
{
    const qsizetype i = p.lastIndexOf(QLatin1Char('/'));
    return i < 0 ? QString() : p.left(i + 1);
}

QString dzisKlucz(const char* przedrostek) { return QString::fromUtf8(przedrostek) + QString::number(DzienNaLiczbe(Zegar::dzis())); }

} // namespace

const std::array<RodzajDanych, LiczbaRodzajow>& DataKinds() { return kRodzaje; }

bool ReferenceKind(int kind) { return kind >= 0 && kind < LiczbaRodzajow && kRodzaje[kind].referencyjny; }

QString NazwaWartosciRodzaju(int kind)
{
    return kind >= 0 && kind < LiczbaRodzajow ? QString::fromUtf8(kRodzaje[kind].nazwaWartosci) : QString();
}

QString DomyslnaNazwaPliku(int kind)
{
    return kind >= 0 && kind < LiczbaRodzajow ? QString::fromUtf8(kRodzaje[kind].nazwaPliku) : QString();
}

namespace {
std::array<QString, LiczbaRodzajow>& klasyList()
{
    static std::array<QString, LiczbaRodzajow> k = [] {
        std::array<QString, LiczbaRodzajow> a;
        a[9] = a[41] = QStringLiteral("tQorGenericLIst");
        return a;
    }();
    return k;
}
} // namespace

QString KlasaListyRodzaju(int kind)
{
    if (kind < 0 || kind >= LiczbaRodzajow || klasyList()[kind].isEmpty()) return QStringLiteral("tQorList");
    return klasyList()[kind];
}

void UstawKlaseListyRodzaju(int kind, const QString& klasa)
{
    if (kind >= 0 && kind < LiczbaRodzajow) klasyList()[kind] = klasa;
}

int RodzajZNazwyDomyslnej(const QString& sciezka)
{
    const QString n = nazwaPlikuCzesc(sciezka);
    for (int k = 0; k < LiczbaRodzajow; ++k)
        if (n.compare(DomyslnaNazwaPliku(k), Qt::CaseInsensitive) == 0) return k;
    return -1;
}

QString DataFolder()
{
    // The user's data folder: never the program's folder (read-only once installed), never
    // the desktop or a CD-ROM, so the old exceptions for those places have nothing left to do.
    return zUkosnikiem(QDir::cleanPath(srodowisko().folderDanych()));
}

namespace {
// The resolved path of each data kind (read on first access), the last data error, the report
// of the events.
struct StanPlikowDanych {
    QStringList sciezki = [] {
        QStringList l;
        for (int i = 0; i < LiczbaRodzajow; ++i) l << QString();
        return l;
    }();
    QString ostatniBlad;
    QString raport;
};
StanPlikowDanych& stan() { return srodowisko().stan<StanPlikowDanych>(); }
} // namespace

QStringList& DataPaths() { return stan().sciezki; }

QString& LastDataError() { return stan().ostatniBlad; }

QString& EventReport() { return stan().raport; }

// --- sizes and dates ------------------------------------------------------------------------

bool DataPoprawna(double data)
{
    // 1 January 0001 and 31 December 9999 in days since 30 December 1899.
    return std::isfinite(data) && data >= -693593.0 && data < 2958466.0;
}

QString OpisPliku(const QString& sciezka)
{
    const QFileInfo fi(sciezka);
    return QStringLiteral("plik %1\r\nzajmuje %2\r\nostatnio zapisany: %3")
        .arg(sciezka, RozmiarKrotko(fi.exists() ? fi.size() : 0),
             fi.exists() ? FormatujDate(u"dddd, d mmmmm yyyy h:mm:ss", DataNaLiczbe(fi.lastModified())) : QString());
}

// --- searching and resolving ----------------------------------------------------------------

void SearchDataFile(const QString& nazwa, const QString& foldery, QStringList& wynik, bool plasko)
{
    int odwiedzone = 0;
    std::function<void(const QString&)> przejdz = [&](const QString& folder) {
        if (odwiedzone < 2) KomunikatSplash(QStringLiteral("Szukam ") + nazwa + QStringLiteral("...|w ") + folder);
        ++odwiedzone;
        NastepnaKlatkaKursora();
        QDir dir(folder);
        const QFileInfoList pliki = dir.entryInfoList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
        for (const QFileInfo& fi : pliki)
            if (fi.fileName().compare(nazwa, Qt::CaseInsensitive) == 0) {
                const QString p = fi.absoluteFilePath();
                if (!wynik.contains(p)) wynik << p;
            }
        if (plasko) return;
        // Linked folders are not followed, so a link loop cannot keep the search going.
        const QFileInfoList podfoldery = dir.entryInfoList(QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden | QDir::NoSymLinks, QDir::Name);
        for (const QFileInfo& fi : podfoldery) przejdz(fi.absoluteFilePath());
    };
    ZajetyKursor kursor(Kursor::Szukanie);
    for (const QString& f : foldery.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString lok = sciezkaLokalna(f);
        if (QFileInfo(lok).isDir()) przejdz(QDir::cleanPath(lok));
    }
    KomunikatSplash(QStringLiteral("Zakończyłem wyszukiwanie..."));
}

QString ResolveDataPath(int kind, const QString& nazwa, bool szukaj)
{
    if (kind < 0 || kind >= LiczbaRodzajow) return QString();
    const QString wartosc = NazwaWartosciRodzaju(kind);
    const QString domyslna = DomyslnaNazwaPliku(kind);
    const QString klucz = kluczSciezek();

    // 1. Local machine, current user, then the given name.
    QString p = Rejestr::Czytaj(KorzenRejestru::Maszyna, klucz, wartosc).toString();
    if (p.isEmpty()) p = Rejestr::Czytaj(KorzenRejestru::Uzytkownik, klucz, wartosc).toString();
    if (p.isEmpty()) p = nazwa;
    p = sciezkaLokalna(p);

    // 2. Folder and file name.
    QString folder = folderCzesc(p);
    QString plik = p.mid(folder.size());
    if (plik.isEmpty()) plik = domyslna;
    if (folder.isEmpty() || !QFileInfo(folder).isDir()) folder = DataFolder();
    // A path recorded in the program's own (shipped, read-only) folder means the data folder:
    // what the program ships is read from there through the data folder's path.
    if (srodowisko().wFolderzeWydania(folder)) folder = DataFolder();
    folder = zUkosnikiem(folder);
    QString kandydat = folder + plik;
    // The data folder's file, or the shipped one of the same name read in its place.
    const auto istnieje = [](const QString& k) { return QFileInfo::exists(srodowisko().sciezkaOdczytu(k)); };

    // 3. Searching.
    if (!istnieje(kandydat) && szukaj) {
        // The data folder and "c:\qor\". Not the data folder's parent: that is the desktop's
        // shared data folder (~/.local/share), with every other program's data and the Trash.
        const QString df = DataFolder();
        const QString qor = zUkosnikiem(QDir::cleanPath(srodowisko().sciezkaWindows(QStringLiteral("c:\\qor\\"))));
        QString foldery = df;
        if (QDir::cleanPath(df).compare(QDir::cleanPath(qor), Qt::CaseInsensitive) != 0) foldery += QLatin1Char(';') + qor;
        QStringList znalezione;
        SearchDataFile(domyslna, foldery, znalezione);
        QString wybrany;
        if (znalezione.size() == 1) {
            wybrany = znalezione.first();
        } else if (znalezione.size() > 1) {
            QStringList opisy;
            for (const QString& z : znalezione) opisy << OpisPliku(z).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
            const QVariant v = zapytaj({QStringLiteral("wybierzZListy"),
                                        {{QStringLiteral("tytulOkna"), QStringLiteral("Wybierz plik, który chcesz użyć!")},
                                         {QStringLiteral("tytul"), QStringLiteral("Pliki baz danych")},
                                         {QStringLiteral("pokazTytul"), true},
                                         {QStringLiteral("pozycje"), opisy},
                                         {QStringLiteral("indeks"), 0},
                                         {QStringLiteral("wielokrotny"), false},
                                         {QStringLiteral("sortuj"), false},
                                         {QStringLiteral("okTekst"), QStringLiteral("OK")},
                                         {QStringLiteral("anulujTekst"), QStringLiteral("Anuluj")}}});
            bool ok = false;
            const int i = v.isValid() ? v.toInt(&ok) : -1;
            if (ok && i >= 0 && i < znalezione.size()) wybrany = znalezione.at(i);
        }
        if (!wybrany.isEmpty() && QFileInfo::exists(wybrany)) {
            const QString pytanie = wybrany + QStringLiteral(": Znalazłem plik z danymi. Czy mam go otworzyć?") + QStringLiteral("\r\n") +
                                    QStringLiteral("Ten plik znajduje się w nieoczekiwanej lokalizacji. ") +
                                    QStringLiteral("Prawdopodobnie jednak zawiera potrzebne dane.") + QStringLiteral("\r\n") +
                                    QStringLiteral("Naciśnij OK, aby otworzyć tę bazę. Naciśnij Anuluj, ") +
                                    QStringLiteral("aby zostawić ten plik w spokoju ") +
                                    QStringLiteral("i wybrać inną lokalizację dla nowej, pustej bazy.");
            if (Komunikat(pytanie)) kandydat = wybrany;
        }
    }

    // 4. The default place.
    if (!istnieje(kandydat)) kandydat = DataFolder() + domyslna;

    // 5. Nowhere to put it: not recorded.
    if (!istnieje(kandydat) && !QFileInfo(folderCzesc(kandydat)).isDir()) return kandydat;

    // 6. Recorded in both registry trees and in DataPaths.
    // A failed write is shown by the store itself ("Nie udała się wymiana danych z Rejestrem
    // Windows! ", the file and the reason), once: nothing more to say here.
    Rejestr::Zapisz(KorzenRejestru::Maszyna, klucz, wartosc, kandydat);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, klucz, wartosc, kandydat);
    DataPaths()[kind] = kandydat;
    return kandydat;
}

int KindOfFile(const QString& nazwa)
{
    const QString n = nazwaPlikuCzesc(nazwa).toLower();
    if (n.isEmpty()) return 0;
    int wynik = 0;
    for (int k = 0; k < LiczbaRodzajow; ++k) {
        const QString p = DataPaths().at(k);
        if (!p.isEmpty() && nazwaPlikuCzesc(p).toLower() == n) wynik = k;
    }
    return wynik;
}

QString KindLabel(const QString& nazwa)
{
    const int k = KindOfFile(nazwa);
    return k == 0 ? QStringLiteral("(nieznany plik!)") : NazwaWartosciRodzaju(k);
}

QString CurrentPathOfFile(const QString& nazwa)
{
    const int k = KindOfFile(nazwa);
    if (k != 0) return DataPaths().at(k);
    const QString n = nazwaPlikuCzesc(nazwa);
    auto pasuje = [&](const QString& sciezka) {
        const QString plik = nazwaPlikuCzesc(sciezka);
        return !plik.isEmpty() && n.endsWith(plik, Qt::CaseInsensitive);
    };
    const QString ini = srodowisko().plikUstawien();
    if (pasuje(ini)) return ini;
    const QString folderIni = folderCzesc(QDir::cleanPath(ini));
    const QString nip = sciezkaLokalna(Ustawienia::CzytajIni(QStringLiteral("Wyjątki NIP"), QStringLiteral("Plik"),
                                                             folderIni + QStringLiteral("wyjatki.nip")));
    if (pasuje(nip)) return nip;
    const QString odsetki = sciezkaLokalna(Ustawienia::CzytajIni(QStringLiteral("Odsetki"), QStringLiteral("Plik"),
                                                                 folderIni + QStringLiteral("odsetki.dat")));
    if (pasuje(odsetki)) return odsetki;
    return QString();
}

// --- logs -------------------------------------------------------------------------------------

bool AppendLine(const QString& sciezka, const QString& tekst)
{
    if (sciezka.isEmpty()) return false;
    QFile f(sciezka);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Append)) {
        // An existing file that cannot be appended to is made anew.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            throw EFileError(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(sciezka, f.errorString()));
    }
    const QByteArray linia = cp1250::koduj(tekst) + "\r\n";
    if (f.write(linia) != linia.size() || !f.flush())
        throw EFileError(QStringLiteral("Nie można zapisać pliku \"%1\": %2").arg(sciezka, f.errorString()));
    return true;
}

namespace {
QString stempel(const QString& tekst)
{
    return Zegar::teraz().toString(QStringLiteral("dd-MM-yyyy hh:mm:ss")) + QStringLiteral(" - ") + tekst;
}
} // namespace

bool AppendTimestampedLine(const QString& sciezka, const QString& tekst)
{
    QString p = sciezkaLokalna(sciezka);
    if (!p.isEmpty() && !p.contains(QLatin1Char('/'))) p = DataFolder() + p;
    return AppendLine(p, stempel(tekst));
}

void LogEvent(const QString& tekst)
{
    const QString linia = stempel(tekst);
    EventReport() += linia + QStringLiteral("\r\n");
    // Named after the program file, kept in the data folder (the program's folder is read-only).
    const QString plik = QFileInfo(srodowisko().plikProgramu()).fileName();
    if (!plik.isEmpty()) AppendLine(DataFolder() + plik + QStringLiteral(".log"), linia);
}

// --- opening a data list ------------------------------------------------------------------------

tQorList* tQorList::Open(int kind, QString& nazwa)
{
    if (Opened) return this;
    ZajetyKursor kursor;
    Kind = quint8(kind);
    const bool referencyjny = ReferenceKind(kind);
    const QString sciezka = ResolveDataPath(kind, nazwa, true);
    nazwa = sciezka;
    if (QFileInfo::exists(srodowisko().sciezkaOdczytu(sciezka))) {
        try {
            if (referencyjny) {
                NotLoaded = true;
                FileName = sciezka;
            } else {
                LoadFromFile(sciezka, false);
            }
        } catch (const std::exception& e) {
            // The list keeps what it holds; the failure was reported by the loader.
            Ostrzezenie(QStringLiteral("Nie udało się odczytać %1: %2").arg(sciezka, QString::fromUtf8(e.what())));
        }
    } else {
        // Remembered, so that data typed into the list can be saved to the kind's file later.
        FileName = sciezka;
        if (!CichyStart() && !referencyjny) {
            const QString pytanie = sciezka + QStringLiteral(": Nie powiodła się inicjalizacja ") +
                                    QStringLiteral("bazy danych. Zapewne pliku nie ma jeszcze na dysku.") + QStringLiteral("\r\n") +
                                    QStringLiteral("Plik danych zostanie teraz utworzony. ") +
                                    QStringLiteral("Następnym razem zostanie odczytany automatycznie.");
            if (KomunikatZKluczem(pytanie, dzisKlucz("plikInit"), true)) {
                try {
                    SaveToFile(sciezka, true);
                } catch (const std::exception& e) {
                    Ostrzezenie(QStringLiteral("Nie udało się utworzyć %1: %2").arg(sciezka, QString::fromUtf8(e.what())));
                }
            }
        }
    }
    QList<tQorList*>& rejestr = referencyjny ? ReferenceLists() : UserLists();
    if (!rejestr.contains(this)) rejestr.append(this);
    Opened = true;
    return this;
}

} // namespace qor
