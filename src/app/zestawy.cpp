#include "app/zestawy.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QSet>

#include <cstdio>
#include <memory>

#include "app/aplikacja.h"
#include "app/cab/qorcab.h"
#include "app/qorbackup.h"
#include "app/uslugi.h"
#include "app/zamiana_plikow.h"
#include "persistence/generyczne.h"
#include "persistence/komunikaty.h"
#include "persistence/listy.h"
#include "persistence/obsluga_splash.h"
#include "persistence/okna.h"
#include "persistence/pliki_danych.h"
#include "persistence/porownanie.h"
#include "persistence/srodowisko.h"
#include "persistence/start.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"

namespace qor {
namespace {

// The splash window of the program (nothing in the qor tool and in tests).
void splashTekst(const QString& t) { KomunikatSplash(t); }
void splashPostep(int p, int m) { PostepSplash(p, m); }
void splashKoniec() { KoniecSplash(); }

QString tekstBledu(const std::exception& e)
{
    if (const auto* b = dynamic_cast<const Blad*>(&e)) return b->tekst();
    return QString::fromUtf8(e.what());
}

void zapiszBiezacy()
{
    Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczZestawu), QStringLiteral("Zestaw danych"), CurrentDataSet());
}

// The file dialog of the data sets; an empty text when cancelled.
QString wybierzPlik(const QString& tytul, bool zapis)
{
    const QString proponowany = ProponowanyZestaw();
    const QVariant odp = zapytaj(Zapytanie{QString::fromLatin1(RodzajWyboruPliku),
                                           {{QStringLiteral("tytul"), tytul},
                                            {QStringLiteral("katalog"), QFileInfo(proponowany).absolutePath()},
                                            {QStringLiteral("nazwa"), QFileInfo(proponowany).fileName()},
                                            {QStringLiteral("filtr"), FiltrZestawow()},
                                            {QStringLiteral("zapis"), zapis}}});
    return odp.isValid() ? odp.toString() : QString();
}

// The windows of the data-set flows and the data set in use.
struct StanZestawow {
    OknaZestawow okna;
    QString biezacy;
};
StanZestawow& stan() { return srodowisko().stan<StanZestawow>(); }
OknaZestawow& okna() { return stan().okna; }

void odswiezOkna()
{
    if (okna().odswiez) okna().odswiez();
}

} // namespace

void UstawOknaZestawow(OknaZestawow o) { okna() = std::move(o); }

QString& CurrentDataSet() { return stan().biezacy; }

void WczytajBiezacyZestaw()
{
    CurrentDataSet() = Rejestr::CzytajWartosc(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczZestawu), QStringLiteral("Zestaw danych"));
}

QString ProponowanyZestaw() { return QDir(srodowisko().folderDanych()).absoluteFilePath(QStringLiteral("Mój zestaw danych.qor")); }

QString FiltrZestawow() { return QStringLiteral("Zestawy danych qor|*.qor|Kopie zapasowe CAB|*.cab"); }

QString TytulZZestawem(const QString& tytul, const QString& sciezka)
{
    if (sciezka.isEmpty() || !QFileInfo(sciezka).isFile()) return tytul;
    return tytul + QStringLiteral("    [") + QFileInfo(sciezka).fileName() + QLatin1Char(']');
}

bool SetCurrentDataSet(const QString& sciezka)
{
    CurrentDataSet() = sciezka;
    if (okna().tytul) okna().tytul(TytulZZestawem(TytulAplikacji(), sciezka));
    return !sciezka.isEmpty() && QFileInfo(sciezka).isFile();
}

bool SaveAll()
{
    SetCurrentDataSet(CurrentDataSet());
    bool wynik = true;
    splashTekst(QStringLiteral("Zapisuję bazę danych"));
    const QList<tQorList*> listy = UserLists();
    for (int i = 0; i < listy.size(); ++i) {
        tQorList* l = listy[i];
        if (ReferenceKind(l->Kind)) continue;
        try {
            if (!l->Save()) wynik = false;
        } catch (const std::exception& e) {
            // One list's failure does not stop the others; SaveToFile has told the user.
            LogEvent(QStringLiteral("SaveAll: ") + tekstBledu(e));
            wynik = false;
        }
        splashTekst(DomyslnaNazwaPliku(l->Kind));
        splashPostep(i, int(listy.size()) - 1);
    }
    if (!CurrentDataSet().isEmpty()) {
        splashTekst(QStringLiteral("Zapisuję zestaw ") + CurrentDataSet());
        ZajetyKursor kursor;
        QString blad;
        if (!SpakujZestaw(CurrentDataSet(), &blad)) {
            LogEvent(QStringLiteral("CABBER: ") + blad);
            Komunikat(QStringLiteral("!Nie udało się zapisać zestawu danych.\r\n") + CurrentDataSet() + QStringLiteral("\r\n") + blad);
            wynik = false;
        }
    }
    zapiszBiezacy();
    splashKoniec();
    return wynik;
}

bool SpakujZestaw(const QString& sciezka, QString* blad)
{
    TCABFile cab;
    cab.CABFile = sciezka;
    cab.CompressionType = typMSZIP;
    QSet<QString> nazwy;
    for (tQorList* l : UserLists()) {
        if (ReferenceKind(l->Kind) || l->FileName.isEmpty() || !QFileInfo(l->FileName).isFile()) continue;
        const QString n = MaleLitery(QFileInfo(l->FileName).fileName());
        if (nazwy.contains(n)) continue;
        nazwy.insert(n);
        cab.CABFileContents.Add(l->FileName);
    }
    if (cab.CABFileContents.Count() == 0) {
        // An archive of nothing is no data set: it is never written.
        if (blad) *blad = QStringLiteral("Nie ma żadnych plików danych do zapisania w zestawie.");
        return false;
    }
    try {
        return cab.Create();
    } catch (const std::exception& e) {
        if (blad) *blad = PolskiPowodBledu(tekstBledu(e));
        return false;
    }
}

bool KeepCurrentData()
{
    if (InneProgramy(true, false))
        ZglosBlad(
            QStringLiteral("Nie mogę przełączyć zestawu danych, gdy są uruchomione jakiekolwiek inne programy QOR. Zamknij wszystkie!"));
    if (!CurrentDataSet().isEmpty()) {
        if (!Komunikat(QStringLiteral("Czy chcesz zamknąć ten zestaw danych?\r\nObecne dane zostaną zapisane w zestawie.\r\n") +
                       CurrentDataSet()))
            return false;
    } else {
        if (!Komunikat(QStringLiteral("Czy chcesz zmienić zestaw danych?\r\n") +
                       QStringLiteral("Obecne dane zostaną zachowane w specjalnym skompresowanym ") +
                       QStringLiteral("zestawie danych, z którego będziesz mógł później z powrotem ") + QStringLiteral("je odczytać.")))
            return false;
        const QString tytul = QStringLiteral("Zapisz zestaw danych");
        const QString plik = wybierzPlik(tytul, true);
        if (plik.isEmpty()) ZglosBlad(tytul + QStringLiteral(": Nie wybrano lokalizacji."));
        if (QFileInfo::exists(plik) && !Komunikat(QStringLiteral("?Taki plik już istnieje. Czy zastąpić go obecnymi danymi?\r\n") + plik))
            return false;
        // The new set is packed at once: the data are kept before another set replaces them.
        SetCurrentDataSet(plik);
    }
    const QString zestaw = CurrentDataSet();
    const bool ok = SaveAll();
    if (ok) LogEvent(QStringLiteral("CABBER: Zamykamy zestaw danych ") + zestaw);
    return ok;
}

namespace {

// An empty list of the class of `wzor`, to read an entry as a list of its kind before anything
// is replaced, and to write the empty list of a kind the set does not hold.
std::unique_ptr<tQorList> pustaListaJak(const tQorList* wzor)
{
    std::unique_ptr<tQorList> l;
    if (dynamic_cast<const tQorGenericLIst*>(wzor)) l = std::make_unique<tQorGenericLIst>();
    else if (dynamic_cast<const tQorSortedList*>(wzor)) l = std::make_unique<tQorSortedList>();
    else l = std::make_unique<tQorList>();
    l->Kind = wzor->Kind;
    l->WideCounts = wzor->WideCounts;
    return l;
}

// Whether a file reads as a list of the kind of `wzor`; the reason in *blad.
bool czytelnaLista(const QString& plik, const tQorList* wzor, QString* blad)
{
    try {
        tQorStream s;
        s.LoadFromFile(plik);
        if (s.Size() == 0) {
            *blad = QStringLiteral("plik jest pusty");
            return false;
        }
        auto l = pustaListaJak(wzor);
        l->Load(s);
        return true;
    } catch (const std::exception& e) {
        *blad = tekstBledu(e);
        return false;
    }
}

bool zapiszPustaListe(const QString& plik, const tQorList* wzor, QString* blad)
{
    try {
        auto l = pustaListaJak(wzor);
        tQorStream s;
        s.WideCounts = l->WideCounts;
        l->Store(s);
        return ZapiszCalyPlik(plik, s.Widok(), blad);
    } catch (const std::exception& e) {
        *blad = tekstBledu(e);
        return false;
    }
}

} // namespace

WynikOtwarciaZestawu OtworzZestaw(const QString& sciezka, bool pytaj, QString* bladDla, bool innaLiczba)
{
    WynikOtwarciaZestawu w;
    if (sciezka.isEmpty() || !QFileInfo(sciezka).isFile()) return w;
    try {
        LogEvent(QStringLiteral("CABBER: Odtwarzamy zestaw danych ") + sciezka);
        TCABFile cab;
        cab.CABFile = sciezka;
        cab.ReadContents();
        if (cab.CABFileContents.Count() < 6) ZglosBlad(sciezka + QStringLiteral("\r\nTen zestaw jest pusty lub o złym formacie!"));
        const QList<tQorList*> listy = UserLists();
        // What each list gets: its file from the set, or (the set lacks it) the empty list.
        struct Plan {
            tQorList* lista;
            QString cel, wpis, tymczasowy;
        };
        QList<Plan> plan;
        int znalezione = 0;
        for (tQorList* l : listy) {
            const QString cel = DataPaths().value(l->Kind);
            const QFileInfo fi(cel);
            const TCABFileEntry* e = cel.isEmpty() ? nullptr : cab.CABFileContents.Find(fi.fileName());
            if (cel.isEmpty() || !fi.absoluteDir().exists()) {
                plan.append(Plan{l, cel, QString(), QString()});
                continue;
            }
            if (e) ++znalezione;
            plan.append(Plan{l, cel, e ? e->Name : QString(), QString()});
        }
        if (znalezione == 0)
            ZglosBlad(sciezka +
                      QStringLiteral("\r\nTen zestaw nie zawiera żadnego pliku danych tego programu. Obecne dane pozostały bez zmian."));
        if (cab.CABFileContents.Count() != listy.size()) {
            const QString pytanie =
                Format(u"Dotychczas używany zestaw baz zawierał %d plików, ten który próbujesz otworzyć zawiera plików %d.",
                       int(listy.size()), cab.CABFileContents.Count()) +
                QStringLiteral("\r\n") + QStringLiteral("Czy chcesz użyć takiego zestawu danych? Bazy, których nie ") +
                QStringLiteral("będzie w zestawie, zostaną utworzone jako puste.");
            if (pytaj ? !Komunikat(pytanie) : !innaLiczba) ZglosBlad(QStringLiteral("Przerwano zmianę zestawu danych."));
        }
        // Every new file is made next to its target and read as a list of its kind first; the
        // files are replaced together (journalled) only when all of them are whole.
        ZamianaPlikow zamiana;
        for (Plan& p : plan)
            if (!p.cel.isEmpty() && QFileInfo(p.cel).absoluteDir().exists()) p.tymczasowy = zamiana.dodaj(p.cel);
        const QString bezZmian = QStringLiteral(". Obecne pliki danych zostały bez zmian.\r\n");
        QString blad;
        if (!zamiana.przygotuj(QFileInfo(sciezka).absoluteFilePath(), &blad))
            ZglosBlad(QStringLiteral("Nie udało się odczytać zestawu danych ") + sciezka + bezZmian + blad);
        QList<QPair<QString, QString>> wpisy;
        for (const Plan& p : plan)
            if (!p.tymczasowy.isEmpty() && !p.wpis.isEmpty()) wpisy.append({p.wpis, p.tymczasowy});
        if (cab.ExtractMany(wpisy) != wpisy.size())
            ZglosBlad(QStringLiteral("Nie udało się odczytać zestawu danych ") + sciezka + bezZmian + cab.OstatniBlad());
        for (const Plan& p : plan) {
            if (p.tymczasowy.isEmpty()) continue;
            if (!p.wpis.isEmpty()) {
                if (!czytelnaLista(p.tymczasowy, p.lista, &blad))
                    ZglosBlad(QStringLiteral("Nie udało się odczytać zestawu danych ") + sciezka + bezZmian + QStringLiteral("Plik \"") +
                              p.wpis + QStringLiteral("\" w zestawie nie jest czytelną bazą danych: ") + blad);
            } else if (!zapiszPustaListe(p.tymczasowy, p.lista, &blad)) {
                ZglosBlad(QStringLiteral("Nie udało się odczytać zestawu danych ") + sciezka + bezZmian + blad);
            }
        }
        if (!zamiana.utrwal(&blad) || !zamiana.zatwierdz(&blad))
            ZglosBlad(QStringLiteral("Nie udało się odczytać zestawu danych ") + sciezka + QStringLiteral("\r\n") + blad);
        for (const Plan& p : plan) {
            p.lista->FreeAll();
            if (p.wpis.isEmpty() || p.tymczasowy.isEmpty()) {
                ++w.brakujace;
                LogEvent(QStringLiteral("CABBER: ") + p.cel + QStringLiteral(" - nie było pliku w zestawie ") + sciezka);
            } else {
                ++w.odczytane;
            }
            if (!p.tymczasowy.isEmpty()) p.lista->LoadFromFile(p.cel, false);
        }
        w.otwarty = true;
        SetCurrentDataSet(sciezka);
        zapiszBiezacy();
        if (pytaj && Komunikat(QStringLiteral("Odczytano zestaw danych ") + sciezka + QStringLiteral("\r\n") +
                               Format(u"- baz odczytanych: %d, brakowało %d baz.", w.odczytane, w.brakujace) + QStringLiteral("\r\n") +
                               QStringLiteral("Czy wyświetlić szczegółowy raport?")))
            zapytaj(Zapytanie{QStringLiteral("listaKomunikatow"),
                              {{QStringLiteral("tytul"), QStringLiteral("Raport")},
                               {QStringLiteral("naglowek"), QStringLiteral("Raport odtwarzania")},
                               {QStringLiteral("linie"), EventReport().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)}}});
    } catch (const std::exception& e) {
        if (bladDla) *bladDla = tekstBledu(e);
        else Komunikat(tekstBledu(e));
    }
    odswiezOkna();
    return w;
}

bool OpenDataSet(const QString& sciezka)
{
    OtworzZestaw(sciezka, true);
    return false;
}

bool SaDaneZestawu()
{
    for (tQorList* l : UserLists())
        if (!ReferenceKind(l->Kind)) return true;
    return false;
}

bool SwitchDataSet()
{
    if (!SaDaneZestawu()) ZglosBlad(QStringLiteral("Ten program nie przechowuje danych, które można zapisać w zestawie danych."));
    if (!KeepCurrentData()) return false;
    const QString plik = wybierzPlik(QStringLiteral("Odczytaj zestaw danych"), false);
    if (plik.isEmpty()) ZglosBlad(QStringLiteral("Nie wybrano żadnego pliku."));
    return OtworzZestaw(plik, true).otwarty;
}

tQorList* FindOpenList(int kind)
{
    for (tQorList* l : UserLists())
        if (l->Kind == kind) return l;
    for (tQorList* l : ReferenceLists())
        if (l->Kind == kind) return l;
    return nullptr;
}

namespace {

// Moves a file: a rename on one file system; otherwise a copy written whole and flushed, checked,
// and only then the source deleted. Never replaces an existing target.
bool przeniesPlik(const QString& zrodlo, const QString& cel, QString* blad)
{
    if (QFileInfo::exists(cel)) {
        *blad = QStringLiteral("W katalogu docelowym jest już plik o tej nazwie.");
        return false;
    }
    if (::rename(QFile::encodeName(zrodlo).constData(), QFile::encodeName(cel).constData()) == 0) return true;
    QFile z(zrodlo);
    if (!z.open(QIODevice::ReadOnly)) {
        *blad = z.errorString();
        return false;
    }
    const QByteArray dane = z.readAll();
    if (z.error() != QFileDevice::NoError) {
        *blad = z.errorString();
        return false;
    }
    const QDateTime czas = QFileInfo(zrodlo).lastModified();
    z.close();
    if (!ZapiszPlikPrzezTymczasowy(
            cel,
            [&](const QString& t, QString* b) {
                QFile f(t);
                if (!f.open(QIODevice::ReadWrite) || f.write(dane) != dane.size() || !f.flush()) {
                    *b = f.errorString();
                    return false;
                }
                f.setFileTime(czas, QFileDevice::FileModificationTime);
                return true;
            },
            false, blad))
        return false;
    QFile kopia(cel);
    if (!kopia.open(QIODevice::ReadOnly) || kopia.readAll() != dane) {
        kopia.close();
        QFile::remove(cel);
        *blad = QStringLiteral("Kopia pliku różni się od oryginału.");
        return false;
    }
    if (!QFile::remove(zrodlo)) LogEvent(QStringLiteral("Nie udało się usunąć przeniesionego pliku ") + zrodlo);
    return true;
}

} // namespace

void MoveDataFiles(const QString& folderDany)
{
    if (folderDany.isEmpty() || !QFileInfo(folderDany).isDir()) ZglosBlad(folderDany + QStringLiteral("\r\nTen katalog nie istnieje!"));
    if (!KomunikatDwa(
            QStringLiteral("Czy przenieść wszystkie bazy do tego katalogu?\r\n") + folderDany,
            QStringLiteral("Pamiętaj, że ścieżka ta musi być stale dostępna. Unikaj przenoszenia baz danych do lokalizacji sieciowej.")))
        return;
    QString folder = QFileInfo(folderDany).absoluteFilePath();
    if (!folder.endsWith(QLatin1Char('/'))) folder += QLatin1Char('/');
    const QString klucz = QString::number(DzienNaLiczbe(Zegar::dzis()) / 10) + QStringLiteral("przenies_") + folder;
    for (int k = 0; k < LiczbaRodzajow; ++k) {
        const QString zrodlo = ResolveDataPath(k, DataPaths().value(k), false);
        if (zrodlo.isEmpty()) continue;
        const QString cel = folder + QFileInfo(zrodlo).fileName();
        if (RowneBezWielkosci(QFileInfo(zrodlo).absoluteFilePath(), cel)) continue;
        if (QFileInfo::exists(zrodlo)) {
            if (!KomunikatZKluczem(QStringLiteral("Czy na pewno przenieść ten plik?\r\n") + zrodlo + QStringLiteral("\r\ndo ") + cel, klucz,
                                   true))
                continue;
            QString blad;
            if (!przeniesPlik(zrodlo, cel, &blad)) {
                Komunikat(QStringLiteral("!Nie udało się przenieść pliku.\r\n") + zrodlo + QStringLiteral("\r\n") + blad);
                continue;
            }
        }
        // A kind without a file yet gets its new place too, so that its file is made there.
        DataPaths()[k] = cel;
        if (tQorList* l = FindOpenList(k)) l->FileName = cel;
        const QString nazwa = NazwaWartosciRodzaju(k);
        Rejestr::Zapisz(KorzenRejestru::Maszyna, QString::fromUtf8(KluczSciezek), nazwa, cel);
        Rejestr::Zapisz(KorzenRejestru::Uzytkownik, QString::fromUtf8(KluczSciezek), nazwa, cel);
    }
}

void ZarejestrujZestawyDanych()
{
    ZarejestrujHak({4, QStringLiteral("Zestaw danych"),
                    [] {
                        // A data-set open killed halfway is finished or rolled back before any
                        // list reads a file (it may make another set current).
                        DokonczPrzerwaneZamiany();
                        WczytajBiezacyZestaw();
                        return WynikStartu::Dalej;
                    },
                    [] { CurrentDataSet().clear(); }});
    // Once the data are loaded: the switch is offered only when the program holds user data.
    ZarejestrujHak({13,
                    QStringLiteral("Zmiana zestawu danych"),
                    [] {
                        if (!SaDaneZestawu()) {
                            ZarejestrujUsluge(QString::fromUtf16(usluga::ZmienZestawDanych), {});
                            return WynikStartu::Dalej;
                        }
                        ZarejestrujUsluge(QString::fromUtf16(usluga::ZmienZestawDanych), [](const QString&) {
                            try {
                                SwitchDataSet();
                            } catch (const std::exception& e) {
                                PokazBlad(e);
                            }
                        });
                        return WynikStartu::Dalej;
                    },
                    {}});
}

} // namespace qor
