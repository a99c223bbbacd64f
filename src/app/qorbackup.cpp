#include "app/qorbackup.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QStorageInfo>

#include "app/cab/qorcab.h"
#include "persistence/cichy_start.h"
#include "persistence/dziennik.h"
#include "persistence/komunikaty.h"
#include "persistence/obsluga_splash.h"
#include "persistence/pliki_danych.h"
#include "persistence/rejestr_magazyn.h"
#include "persistence/porownanie.h"
#include "persistence/slownie.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

QString klucz() { return QString::fromUtf8(KluczKopii); }

// What the backups keep between calls: the options, the last big copy and its error, the
// progress observer.
struct StanKopii {
    TUstawieniaKopii ustawienia;
    QString ostatnia;
    QString ostatniBlad;
    std::function<void(qint64, qint64)> obserwatorPostepu;
};
StanKopii& stan() { return srodowisko().stan<StanKopii>(); }

// The splash window of the program (nothing in the qor tool and in tests).
void splashTekst(const QString& t) { KomunikatSplash(t); }
void splashPostep(int pozycja, int maksimum) { PostepSplash(pozycja, maksimum); }
void splashKoniec() { KoniecSplash(); }

bool czytajTakNie(const QString& nazwa, bool domyslna)
{
    const QVariant v = Rejestr::Czytaj(KorzenRejestru::Uzytkownik, klucz(), nazwa);
    if (!v.isValid()) return domyslna;
    return CzyTak(v.toString());
}

int czytajLiczbe(const QString& nazwa, int domyslna)
{
    const QVariant v = Rejestr::Czytaj(KorzenRejestru::Uzytkownik, klucz(), nazwa);
    if (!v.isValid()) return domyslna;
    if (v.typeId() == QMetaType::Int) return v.toInt();
    bool ok = false;
    const int n = v.toString().trimmed().toInt(&ok);
    return ok ? n : domyslna;
}

bool moznaWejsc(const QString& folder)
{
    if (folder.isEmpty()) return false;
    const QFileInfo fi(folder);
    return fi.isDir() && fi.isExecutable() && fi.isReadable();
}

QString zUkosnikiem(QString f)
{
    if (!f.isEmpty() && !f.endsWith(QLatin1Char('/'))) f += QLatin1Char('/');
    return f;
}

QString folderPliku(const QString& p) { return zUkosnikiem(QFileInfo(p).absolutePath()); }

double dataPliku(const QString& p) { return DataNaLiczbe(QFileInfo(p).lastModified()); }

void dopiszRaport(const QString& tekst) { AppendTimestampedLine(QStringLiteral("raport.txt"), tekst); }

QStringList plikiWedlugWzoru(const QString& folder, const QRegularExpression& wzor)
{
    QStringList w;
    QDir d(folder);
    for (const QString& n : d.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::NoSort))
        if (wzor.match(n).hasMatch()) w.append(d.absoluteFilePath(n));
    return w;
}

// Whether the files of a big copy hold anything besides the settings files.
bool saDaneWsrod(const QStringList& pliki)
{
    const QStringList ustawienia{QFileInfo(srodowisko().plikUstawien()).absoluteFilePath(),
                                 QFileInfo(srodowisko().plikRejestruUzytkownika()).absoluteFilePath(),
                                 QFileInfo(srodowisko().plikRejestruMaszyny()).absoluteFilePath(),
                                 QFileInfo(CurrentPathOfFile(QStringLiteral("wyjatki.nip"))).absoluteFilePath()};
    for (const QString& p : pliki)
        if (!ustawienia.contains(p)) return true;
    return false;
}

} // namespace

QString PolskiPowodBledu(const QString& tekst)
{
    static const std::pair<const char*, const char*> kTeksty[] = {
        {"Failure opening file to be stored in cabinet", "nie można otworzyć pliku do spakowania"},
        {"Failure reading file to be stored in cabinet", "nie można odczytać pliku do spakowania"},
        {"Insufficient memory in FCI", "za mało pamięci"},
        {"Could not create a temporary file", "nie można utworzyć pliku tymczasowego"},
        {"Unknown compression type", "nieznany rodzaj kompresji"},
        {"Could not create cabinet file", "nie można utworzyć pliku archiwum"},
        {"Client requested abort", "przerwano"},
        {"Failure compressing data", "błąd kompresji danych"},
        {"No space left on device", "brak miejsca na dysku"},
        {"Disk quota exceeded", "przekroczony przydział miejsca na dysku"},
        {"File too large", "plik jest za duży dla tego dysku"},
        {"Permission denied", "brak uprawnień"},
        {"Read-only file system", "dysk tylko do odczytu"},
        {"Input/output error", "błąd odczytu lub zapisu dysku"},
        {"No such file or directory", "nie ma takiego pliku lub folderu"},
        {"Unknown error", "nieznany błąd"},
        {"No error", "brak błędu"},
    };
    QString w = tekst;
    for (const auto& [ang, pl] : kTeksty) w.replace(QString::fromUtf8(ang), QString::fromUtf8(pl), Qt::CaseInsensitive);
    return w;
}

TUstawieniaKopii& UstawieniaKopii() { return stan().ustawienia; }

void WczytajUstawieniaKopii()
{
    TUstawieniaKopii& u = UstawieniaKopii();
    const TUstawieniaKopii d;
    u.DuzeKopie = czytajTakNie(QStringLiteral("Wykonuj duże kopie"), d.DuzeKopie);
    u.KasujDuzeAutomatycznie = czytajTakNie(QStringLiteral("Kasuj duże kopie automatycznie"), d.KasujDuzeAutomatycznie);
    u.KasujDuzeZapytaj = czytajTakNie(QStringLiteral("Kasuj duże kopie zapytaj"), d.KasujDuzeZapytaj);
    u.DuzeKopieCoDni = czytajLiczbe(QStringLiteral("Duże kopie co dni"), d.DuzeKopieCoDni);
    u.KasujDuzePoDniach = czytajLiczbe(QStringLiteral("Kasuj duże kopie po dniach"), d.KasujDuzePoDniach);
    u.SciezkaKopii = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, klucz(), QStringLiteral("Ścieżka kopii zapasowych"));
    u.MaleKopie = czytajTakNie(QStringLiteral("Wykonuj małe kopie"), d.MaleKopie);
    u.KasujMaleAutomatycznie = czytajTakNie(QStringLiteral("Kasuj małe kopie automatycznie"), d.KasujMaleAutomatycznie);
    u.KasujMalePoDniach = czytajLiczbe(QStringLiteral("Kasuj małe kopie po dniach"), d.KasujMalePoDniach);
}

void ZapiszUstawieniaKopii()
{
    const TUstawieniaKopii& u = UstawieniaKopii();
    const QString k = klucz();
    ZapisGrupowy grupa;
    auto takNie = [&](const char* nazwa, bool v) {
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QString::fromUtf8(nazwa), TakNieWielkie(v));
    };
    auto liczba = [&](const char* nazwa, int v) {
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QString::fromUtf8(nazwa), QString::number(v));
    };
    takNie("Wykonuj duże kopie", u.DuzeKopie);
    takNie("Kasuj duże kopie automatycznie", u.KasujDuzeAutomatycznie);
    takNie("Kasuj duże kopie zapytaj", u.KasujDuzeZapytaj);
    liczba("Duże kopie co dni", u.DuzeKopieCoDni);
    liczba("Kasuj duże kopie po dniach", u.KasujDuzePoDniach);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, k, QStringLiteral("Ścieżka kopii zapasowych"), u.SciezkaKopii);
    takNie("Wykonuj małe kopie", u.MaleKopie);
    takNie("Kasuj małe kopie automatycznie", u.KasujMaleAutomatycznie);
    liczba("Kasuj małe kopie po dniach", u.KasujMalePoDniach);
}

QString FolderKopii()
{
    QString f = UstawieniaKopii().SciezkaKopii;
    if (!f.isEmpty()) f = srodowisko().sciezkaWindows(f);
    if (!moznaWejsc(f)) f = srodowisko().folderDokumentow();
    if (!moznaWejsc(f)) f = srodowisko().folderDanych();
    f = zUkosnikiem(f);
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QStringLiteral("Software\\QOR\\QOR"), QStringLiteral("Ścieżka kopii zapasowych"), f);
    return f;
}

// --- small copies ---------------------------------------------------------------------------------

QString NazwaMalejKopii(const QString& plik, const QDate& d)
{
    const QFileInfo fi(plik);
    return folderPliku(plik) + QStringLiteral("Kopia %1%2 %3").arg(d.year() % 100).arg(d.month() * 7 + d.day() / 7).arg(fi.fileName());
}

QStringList MaleKopiePliku(const QString& plik)
{
    const QFileInfo fi(plik);
    const QRegularExpression wzor(QStringLiteral("^Kopia .* ") + QRegularExpression::escape(fi.fileName()) + QStringLiteral("$"),
                                  QRegularExpression::CaseInsensitiveOption);
    return plikiWedlugWzoru(fi.absolutePath(), wzor);
}

QStringList MaleKopieWFolderze(const QString& folder)
{
    static const QRegularExpression wzor(QStringLiteral("^Kopia \\d+ .+$"), QRegularExpression::CaseInsensitiveOption);
    return plikiWedlugWzoru(folder, wzor);
}

bool ZrobMalaKopie(const QString& plik, bool kasuj)
{
    const TUstawieniaKopii& u = UstawieniaKopii();
    const QFileInfo fi(plik);
    if (!fi.isFile() || !u.MaleKopie) return false;
    const QString kopia = NazwaMalejKopii(plik, Zegar::dzis());
    // The copy is written whole under a temporary name and renamed: a crash halfway never
    // replaces the period's good copy with part of a file.
    {
        QFile z(plik);
        if (!z.open(QIODevice::ReadOnly)) return false;
        const QByteArray dane = z.readAll();
        if (z.error() != QFileDevice::NoError) return false;
        if (!ZapiszPlikBezpiecznie(kopia, dane)) return false;
        QFile k(kopia);
        if (k.open(QIODevice::ReadWrite)) k.setFileTime(fi.lastModified(), QFileDevice::FileModificationTime);
    }
    if (!kasuj || !u.KasujMaleAutomatycznie || QCoreApplication::closingDown()) return true;

    const double dzis = double(DzienNaLiczbe(Zegar::dzis()));
    int usuniete = 0;
    qint64 rozmiar = 0;
    for (const QString& p : MaleKopiePliku(plik)) {
        if (RowneBezWielkosci(QFileInfo(p).fileName(), QFileInfo(kopia).fileName())) continue;
        if (dzis - dataPliku(p) < double(u.KasujMalePoDniach)) continue;
        const qint64 r = QFileInfo(p).size();
        if (QFile::remove(p)) {
            ++usuniete;
            rozmiar += r;
        } else {
            Komunikat(QStringLiteral("Nie udało się usunąć pliku!\r\n") + p);
        }
    }
    if (usuniete > 0 && rozmiar > 0)
        Komunikat(QStringLiteral("Usunąłem stare, niepotrzebne kopie zapasowe.\r\nLiczba usuniętych plików: %1\r\n"
                                 "Zaoszczędziłem ogółem: %2 kB")
                      .arg(usuniete)
                      .arg(rozmiar / 1000));
    return true;
}

// --- big copies -----------------------------------------------------------------------------------

QString OstatniaDuzaKopia() { return stan().ostatnia; }
QString BladDuzejKopii() { return stan().ostatniBlad; }
void UstawPostepDuzejKopii(std::function<void(qint64, qint64)> f) { stan().obserwatorPostepu = std::move(f); }

QString NazwaDuzejKopii(const QString& folder, const QDateTime& chwila)
{
    QString rdzen = zUkosnikiem(folder) + QStringLiteral("qorKopiaZapasowa_") + chwila.toString(QStringLiteral("yyyyMMdd_hhmmss"));
    while (QFileInfo::exists(rdzen + QStringLiteral(".qor")))
        rdzen += QLatin1Char('_') + QString::number(QRandomGenerator::global()->bounded(100));
    return rdzen + QStringLiteral(".qor");
}

bool JestWlasnaKopiaDanychWydania(const QString& nazwa)
{
    if (nazwa.isEmpty() || nazwa.contains(u'/') || !nazwa.endsWith(QLatin1String(".dat"), Qt::CaseInsensitive)) return false;
    for (int k = 0; k < LiczbaRodzajow; ++k)
        if (DomyslnaNazwaPliku(k).compare(nazwa, Qt::CaseInsensitive) == 0) return false; // a data kind: found as such
    return QFileInfo(QDir(srodowisko().folderProgramu()).filePath(nazwa)).isFile();
}

QStringList WlasneKopieDanychWydania()
{
    QStringList w;
    const QDir dane(srodowisko().folderDanych());
    for (const QString& n : dane.entryList({QStringLiteral("*.dat")}, QDir::Files, QDir::Name))
        if (JestWlasnaKopiaDanychWydania(n)) w << dane.absoluteFilePath(n);
    return w;
}

QStringList PlikiDuzejKopii(const QString& etykieta, const QString& dodatkowyPlik, bool zReferencyjnymi)
{
    QStringList wynik;
    QSet<QString> nazwy;
    auto dodaj = [&](const QString& p) {
        if (p.isEmpty()) return;
        const QFileInfo fi(p);
        if (!fi.isFile()) return;
        const QString n = MaleLitery(fi.fileName());
        if (nazwy.contains(n)) return;
        nazwy.insert(n);
        wynik.append(fi.absoluteFilePath());
    };
    if (!dodatkowyPlik.isEmpty()) dodaj(dodatkowyPlik);
    if (dodatkowyPlik.isEmpty() || !etykieta.isEmpty()) {
        // The kinds' places are looked up and recorded in the registry stores one by one: in one
        // group each store is written once, when the loop ends (before the stores themselves are
        // looked for below), not locked and rewritten for every kind.
        ZapisGrupowy grupa;
        for (int k = 0; k < LiczbaRodzajow; ++k) {
            if (ReferenceKind(k) && !zReferencyjnymi) continue;
            // A kind that no program of the maker has ever recorded has no file to look for:
            // it is resolved without the search, which would walk the data folder's parent once
            // for every such kind.
            const QString nazwa = NazwaWartosciRodzaju(k);
            const bool znany = !DataPaths().value(k).isEmpty() ||
                               !Rejestr::CzytajWartosc(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), nazwa).isEmpty() ||
                               !Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), nazwa).isEmpty();
            dodaj(srodowisko().sciezkaOdczytu(ResolveDataPath(k, DataPaths().value(k), znany))); // a shipped file too
        }
    }
    // The user's own copies of shipped data files that are no data kind (the map's saved county
    // data woj1999.dat, its points): in the data folder, under the name of a shipped .dat file.
    if (dodatkowyPlik.isEmpty() || !etykieta.isEmpty())
        for (const QString& p : WlasneKopieDanychWydania()) dodaj(p);
    dodaj(srodowisko().plikUstawien());
    // The registry stores hold the data files' places, the backup settings and the current data
    // set: a copy without them could not be used as it was.
    dodaj(srodowisko().plikRejestruUzytkownika());
    dodaj(srodowisko().plikRejestruMaszyny());
    dodaj(CurrentPathOfFile(QStringLiteral("wyjatki.nip")));
    return wynik;
}

bool ZrobDuzaKopie(const QString& etykieta, const QString& dodatkowyPlik, bool pytaj, bool komunikaty, bool zReferencyjnymi)
{
    const qint64 poczatek = Zegar::ms();
    bool wynik = false;
    stan().ostatniBlad.clear();
    const QString dzis = QString::number(DzienNaLiczbe(Zegar::dzis()));
    const QString kluczOstatniej = QString::fromUtf8(KluczOstatniejKopii);
    if (!UstawieniaKopii().DuzeKopie ||
        (pytaj && !Komunikat(QStringLiteral(
                      "Pora wykonać kopię zapasową. Czy mam ją zrobić teraz?\r\nKopia zapasowa zajmuje od 250kB do 1.5MB, powstanie w "
                      "folderze Moje dokumenty i będzie zawierać wszystkie pliki danych, używane przez nasze programy. Zalecamy zrobienie "
                      "takiej kopii. Zawsze będziesz mógł ją usunąć...")))) {
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kluczOstatniej, QStringLiteral("Kopia zapasowa - data"), dzis);
        stan().ostatniBlad = UstawieniaKopii().DuzeKopie ? QStringLiteral("Zrezygnowano z kopii zapasowej.")
                                                         : QStringLiteral("Duże kopie zapasowe są wyłączone w opcjach kopii zapasowych.");
        return false;
    }
    splashTekst(QStringLiteral("Wykonuję kopię zapasową..."));
    QString archiwum;
    try {
        archiwum = NazwaDuzejKopii(FolderKopii(), Zegar::teraz());
        dopiszRaport(QStringLiteral("Cabber: ") + archiwum);
        if (QFileInfo::exists(archiwum)) {
            stan().ostatniBlad = QStringLiteral("Nie mogę wykonać kopii - plik istnieje.\r\n") + archiwum;
            if (komunikaty) Komunikat(stan().ostatniBlad);
            splashKoniec();
            return false;
        }
        ZajetyKursor kursor;
        dopiszRaport(QStringLiteral("Cabber: START"));
        TCABFile cab;
        cab.CABFile = archiwum;
        cab.CompressionType = typMSZIP;
        const QStringList pliki = PlikiDuzejKopii(etykieta, dodatkowyPlik, zReferencyjnymi);
        // Settings alone are no copy of the data: with no data file (and no extra file) nothing
        // is written and nothing is reported as made.
        if (!saDaneWsrod(pliki)) {
            dopiszRaport(QStringLiteral("Cabber: ERROR (brak plików danych)"));
            ZglosBlad(QStringLiteral("Nie ma czego zapisać w kopii zapasowej: nie znalazłem żadnego pliku danych."));
        }
        for (const QString& p : pliki) cab.CABFileContents.Add(p);
        splashTekst(QStringLiteral("Wykonuję ") + archiwum);
        cab.OnCompressProgress = [](qint64 z, qint64 w) {
            // The bar counts kilobytes, so that archives beyond 2 GB of input still fit an int.
            splashPostep(int(z / 1024), int(w / 1024));
            if (stan().obserwatorPostepu) stan().obserwatorPostepu(z, w);
        };
        bool utworzone = false;
        try {
            utworzone = cab.Create();
        } catch (const Blad& e) {
            stan().ostatniBlad = e.tekst();
        } catch (const std::exception& e) {
            stan().ostatniBlad = QString::fromUtf8(e.what());
        }
        dopiszRaport(utworzone ? QStringLiteral("Cabber: CREATED") : QStringLiteral("Cabber: ERROR"));
        if (!utworzone) {
            // The cabinet services rarely know why a write failed: a folder without room for even
            // the uncompressed files is the likely reason, and it is said so.
            qint64 rozmiar = 0;
            for (const QString& p : pliki) rozmiar += QFileInfo(p).size();
            const QStorageInfo dysk(QFileInfo(archiwum).absolutePath());
            if (dysk.isValid() && dysk.bytesAvailable() >= 0 && dysk.bytesAvailable() < rozmiar)
                stan().ostatniBlad += QStringLiteral("\r\nPrawdopodobnie brak miejsca na dysku: wolne %1, pliki danych zajmują %2.")
                                          .arg(RozmiarSlownie(dysk.bytesAvailable(), false), RozmiarSlownie(rozmiar, false));
        }
        if (utworzone) {
            stan().ostatnia = archiwum;
            Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kluczOstatniej, QStringLiteral("Kopia zapasowa"), archiwum);
            Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kluczOstatniej, QStringLiteral("Kopia zapasowa - data"), dzis);
            wynik = true;
        }
    } catch (const Blad& e) {
        stan().ostatniBlad = e.tekst(); // the result stays false
        if (stan().ostatniBlad.startsWith(QLatin1Char('%'))) stan().ostatniBlad.remove(0, 1);
    } catch (const std::exception& e) {
        stan().ostatniBlad = QString::fromUtf8(e.what());
    }
    stan().ostatniBlad = PolskiPowodBledu(stan().ostatniBlad);
    if (!wynik && !stan().ostatniBlad.isEmpty()) Ostrzezenie(QStringLiteral("Kopia zapasowa nie powstała: ") + stan().ostatniBlad);
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    if (komunikaty) {
        if (wynik) {
            const qint64 czas = Zegar::ms() - poczatek + 1000;
            Komunikat(QStringLiteral("Kopia zapasowa została wykonana pomyślnie.\r\n") + archiwum + QStringLiteral("\r\n") +
                      QStringLiteral("- zajmuje: %1 kB").arg(QFileInfo(archiwum).size() / 1000) + QStringLiteral("\r\n") +
                      QStringLiteral("Wykonanie tej kopii trwało ") + CzasTrwania(double(czas) / 86400000.0));
        } else {
            Komunikat(QStringLiteral("Nie udało się wykonać kopii zapasowej!") +
                      (stan().ostatniBlad.isEmpty() ? QString() : QStringLiteral("\r\n") + stan().ostatniBlad));
        }
    }
    splashKoniec();
    if (wynik) UsunStareDuzeKopie(archiwum, komunikaty);
    return wynik;
}

QStringList StareDuzeKopie(const QString& pominieta)
{
    const double dzis = double(DzienNaLiczbe(Zegar::dzis()));
    QStringList w;
    for (const QString& p : SzukajKopii()) {
        if (RowneBezWielkosci(QFileInfo(p).absoluteFilePath(), QFileInfo(pominieta).absoluteFilePath())) continue;
        if (dzis - dataPliku(p) < double(UstawieniaKopii().KasujDuzePoDniach)) continue;
        w.append(p);
    }
    return w;
}

int UsunStareDuzeKopie(const QString& pominieta, bool komunikaty)
{
    const TUstawieniaKopii& u = UstawieniaKopii();
    if (!u.KasujDuzeAutomatycznie && !u.KasujDuzeZapytaj) return 0;
    const QStringList stare = StareDuzeKopie(pominieta);
    if (stare.isEmpty()) return 0;
    if (!u.KasujDuzeAutomatycznie) {
        // "Pytaj przed usunięciem": only where somebody can answer.
        if (!komunikaty) return 0;
        const bool tak = Komunikat(QStringLiteral("?Czy usunąć stare kopie zapasowe?\r\n") +
                                   QStringLiteral("Kopie starsze niż %1 dni (liczba: %2):\r\n").arg(u.KasujDuzePoDniach).arg(stare.size()) +
                                   stare.join(QStringLiteral("\r\n"))) &&
                         !KomunikatUtracony();
        if (!tak) return 0;
    }
    int usuniete = 0;
    qint64 rozmiar = 0;
    for (const QString& p : stare) {
        const qint64 r = QFileInfo(p).size();
        if (QFile::remove(p)) {
            ++usuniete;
            rozmiar += r;
        } else if (komunikaty) {
            Komunikat(QStringLiteral("Nie udało się usunąć pliku!\r\n") + p);
        }
    }
    dopiszRaport(QStringLiteral("Cabber: usunięto stare kopie: %1").arg(usuniete));
    if (usuniete > 0 && komunikaty)
        Komunikat(QStringLiteral("Usunąłem stare kopie zapasowe.\r\nLiczba usuniętych plików: %1\r\nZaoszczędziłem ogółem: %2 kB")
                      .arg(usuniete)
                      .arg(rozmiar / 1000));
    return usuniete;
}

bool DuzaKopiaNalezna()
{
    const TUstawieniaKopii& u = UstawieniaKopii();
    if (!u.DuzeKopie || u.DuzeKopieCoDni <= 0) return false;
    const QString kluczOstatniej = QString::fromUtf8(KluczOstatniejKopii);
    const qint64 dzis = DzienNaLiczbe(Zegar::dzis());
    bool ok = false;
    const qint64 ostatni = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, kluczOstatniej, QStringLiteral("Kopia zapasowa - data"))
                               .toLongLong(&ok);
    if (!ok) {
        // Never a copy yet: the days are counted from today.
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, kluczOstatniej, QStringLiteral("Kopia zapasowa - data"), QString::number(dzis));
        return false;
    }
    return dzis - ostatni >= u.DuzeKopieCoDni;
}

QStringList SzukajKopii(const QString& folder)
{
    const QString f = folder.isEmpty() ? FolderKopii() : zUkosnikiem(folder);
    QStringList wynik;
    QSet<QString> byly;
    for (const char* rozszerzenie : {"cab", "qor"}) {
        const QRegularExpression wzor(QStringLiteral("^.*qorKopia.*\\.") + QString::fromUtf8(rozszerzenie) + QStringLiteral("$"),
                                      QRegularExpression::CaseInsensitiveOption);
        for (const QString& p : plikiWedlugWzoru(f, wzor)) {
            const QString k = MaleLitery(p);
            if (byly.contains(k)) continue;
            byly.insert(k);
            wynik.append(p);
        }
    }
    return wynik;
}

void ZarejestrujKopieZapasowe()
{
    ZarejestrujHak({4, QStringLiteral("Kopie zapasowe"),
                    [] {
                        WczytajUstawieniaKopii();
                        return WynikStartu::Dalej;
                    },
                    [] { ZapiszUstawieniaKopii(); }});
    UstawAkcjeMalejKopii([](const QString& plik) { ZrobMalaKopie(plik, true); });
    // After the data are loaded: the big copy "co N dni" when it is due (asked first; a "no"
    // counts the days again from today). Not in a run that ends at start (a switch).
    ZarejestrujHak({13,
                    QStringLiteral("Duża kopia co N dni"),
                    [] {
                        // Only a program with data files of its own is asked (orba alone has none).
                        if (!CichyStart() && DuzaKopiaNalezna() && saDaneWsrod(PlikiDuzejKopii(QString(), QString(), false)))
                            ZrobDuzaKopie(QString(), QString(), true, true, false);
                        return WynikStartu::Dalej;
                    },
                    {}});
}

} // namespace qor
