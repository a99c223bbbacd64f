// qor aktualizacje / klucze / podpisz-liste / sumy: the update list from the program's side
// (fetched and checked like the update does, nothing downloaded) and from the maker's side
// (a key pair, the signature of a list, the digests of its files).
#include <QFile>
#include <QFileInfo>

#include "online/aktualizacja.h"
#include "online/konfiguracja.h"
#include "online/lista_aktualizacji.h"
#include "online/podpis.h"
#include "persistence/komunikaty.h"
#include "persistence/okna.h"
#include "persistence/slownie.h"
#include "persistence/zapis.h"
#include "persistence/zegar.h"
#include "polecenia.h"

namespace qor::narzedzie {
namespace {

int AktualizacjePolecenie(Kontekst& k)
{
    QStringList a = k.argumenty;
    QString produkt = QStringLiteral("Okrevia");
    for (int i = 0; i < a.size(); ++i) {
        if (a[i] == QLatin1String("--serwer") && i + 1 < a.size()) {
            QString adres = a[++i];
            if (!adres.endsWith(u'/')) adres += u'/';
            serwis::UstawAdresSerweraNaChwile(adres);
        } else if (a[i] == QLatin1String("--produkt") && i + 1 < a.size()) {
            produkt = a[++i];
        } else {
            return k.zleArgumenty(QStringLiteral("użycie: qor aktualizacje [--serwer URL] [--produkt NAZWA]"));
        }
    }
    // The messages the update would show: the first one tells what went wrong.
    OdpowiadaczSkryptowy odpowiedzi;
    ustawOdpowiadacz(&odpowiedzi);
    TAutoAktualizacja aktualizacja(produkt);
    const bool ok = aktualizacja.PobierzListe();
    ustawOdpowiadacz(nullptr);
    if (!ok) {
        // The headline and, for a failed connection, its reason.
        QString tekst = aktualizacja.OstatniBlad();
        if (tekst.isEmpty())
            tekst = odpowiedzi.komunikaty()
                        .value(0, QStringLiteral("Nie udało się pobrać listy aktualizacji."))
                        .section(QStringLiteral("\r\n"), 0, 0);
        else if (tekst.startsWith(QStringLiteral("Nie udało się pobrać")) && !aktualizacja.OstatniPowod().isEmpty())
            tekst += u' ' + aktualizacja.OstatniPowod();
        k.bledy << "qor: " << tekst << Qt::endl;
        return 1;
    }
    const ListaAktualizacji& l = aktualizacja.Lista();
    const QList<double> daty = aktualizacja.DatyPlikow();
    for (int i = 0; i < l.pliki.size(); ++i) {
        const PlikAktualizacji& p = l.pliki[i];
        const double d = daty.value(i);
        const QString znak = !p.bezpieczna                             ? QStringLiteral("ODRZUCONY")
                             : d == 0                                  ? QStringLiteral("-")
                             : d > double(aktualizacja.OstatniDzien()) ? QStringLiteral("NOWE!")
                                                                       : QStringLiteral("już było ściągnięte");
        const QString data = d == 0 ? QStringLiteral("-") : LiczbaNaDate(d).toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        k.wyjscie << p.nazwa << '\t' << znak << '\t' << data << '\t' << p.notatka << '\t' << p.opis << '\n';
    }
    return 0;
}

QByteArray czytajPlik(const QString& sciezka, bool* ok)
{
    QFile f(sciezka);
    *ok = f.open(QIODevice::ReadOnly);
    return *ok ? f.readAll() : QByteArray();
}

int KluczePolecenie(Kontekst& k)
{
    if (k.argumenty.size() != 1) return k.zleArgumenty(QStringLiteral("użycie: qor klucze PLIK_KLUCZA_TAJNEGO"));
    const QString plik = k.argumenty[0];
    if (QFileInfo::exists(plik))
        return k.zleArgumenty(QStringLiteral("plik ") + plik + QStringLiteral(" już istnieje; nie nadpisuję klucza"));
    const podpis::ParaKluczy para = podpis::NowaPara();
    if (para.tajny.isEmpty()) {
        k.bledy << "qor: nie udało się utworzyć kluczy" << Qt::endl;
        return 3;
    }
    QString blad;
    if (!ZapiszCalyPlik(plik, podpis::NaTekstHex(para.tajny) + "\n", &blad)) {
        k.bledy << "qor: nie udało się zapisać " << plik << ": " << blad << Qt::endl;
        return 3;
    }
    QFile::setPermissions(plik, QFileDevice::ReadOwner | QFileDevice::WriteOwner); // the secret key for the maker only
    k.wyjscie << podpis::NaTekstHex(para.publiczny) << '\n';
    return 0;
}

int PodpiszPolecenie(Kontekst& k)
{
    if (k.argumenty.size() != 2) return k.zleArgumenty(QStringLiteral("użycie: qor podpisz-liste a.qor PLIK_KLUCZA_TAJNEGO"));
    bool ok1 = false, ok2 = false;
    const QByteArray lista = czytajPlik(k.argumenty[0], &ok1);
    const QByteArray tajny = podpis::ZTekstuHex(czytajPlik(k.argumenty[1], &ok2), 64);
    if (!ok1) return k.zleArgumenty(QStringLiteral("nie można odczytać listy ") + k.argumenty[0]);
    if (!ok2 || tajny.isEmpty()) return k.zleArgumenty(QStringLiteral("nieprawidłowy klucz tajny w pliku ") + k.argumenty[1]);
    const QByteArray sygnatura = podpis::Podpisz(lista, tajny);
    const QString plik = k.argumenty[0] + QStringLiteral(".sig");
    QString blad;
    if (sygnatura.isEmpty() || !ZapiszCalyPlik(plik, podpis::NaTekstHex(sygnatura) + "\n", &blad)) {
        k.bledy << "qor: nie udało się zapisać podpisu " << plik << ": " << blad << Qt::endl;
        return 3;
    }
    k.wyjscie << plik << '\n';
    return 0;
}

int SumyPolecenie(Kontekst& k)
{
    if (k.argumenty.isEmpty()) return k.zleArgumenty(QStringLiteral("użycie: qor sumy PLIK..."));
    for (const QString& p : k.argumenty) {
        bool ok = false;
        const QByteArray dane = czytajPlik(p, &ok);
        if (!ok) return k.zleArgumenty(QStringLiteral("nie można odczytać pliku ") + p);
        k.wyjscie << QFileInfo(p).fileName() << '=' << QString::fromLatin1(podpis::Sha256Hex(dane)) << ';' << dane.size() << '\n';
    }
    return 0;
}

Rejestracja r1{"aktualizacje", "[--serwer URL] [--produkt NAZWA]",
               "pobiera i sprawdza podpisaną listę aktualizacji; wypisuje oferowane pliki z oznaczeniem i datą (nic nie pobiera)",
               AktualizacjePolecenie};
Rejestracja r2{"klucze", "PLIK", "tworzy parę kluczy producenta: klucz tajny do PLIKU, klucz publiczny na wyjście", KluczePolecenie};
Rejestracja r3{"podpisz-liste", "a.qor KLUCZ", "podpisuje listę aktualizacji kluczem tajnym (zapisuje a.qor.sig)", PodpiszPolecenie};
Rejestracja r4{"sumy", "PLIK...", "wypisuje wiersze sekcji [-sumy] listy aktualizacji (SHA-256 i rozmiar plików)", SumyPolecenie};

} // namespace
} // namespace qor::narzedzie
