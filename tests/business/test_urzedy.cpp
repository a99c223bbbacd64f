// Tax offices: the office of a NIP (exceptions, prefixes), the exceptions file written by Store,
// the accounts for tax form symbols, the stored record byte for byte.
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "business/urzedy.h"
#include "business/walidacja.h"
#include "persistence/kodowanie.h"
#include "persistence/listy.h"
#include "persistence/rejestr_typow.h"
#include "persistence/strumien.h"
#include "persistence/tekst.h"
#include "persistence/ustawienia.h"
#include "support/srodowisko_testowe.h"

using namespace qor;

namespace {

// A valid NIP made of a prefix and further digits (the check digit appended).
QString Nip(const QString& poczatek)
{
    QString d = poczatek;
    const int wagi[] = {6, 5, 7, 2, 3, 4, 5, 6, 7};
    for (int proba = 0;; ++proba) {
        QString t = d.leftJustified(9, QLatin1Char('0'), true);
        if (proba) t[8] = QChar(u'0' + proba);
        int s = 0;
        for (int i = 0; i < 9; ++i) s += (t[i].unicode() - '0') * wagi[i];
        if (s % 11 != 10) return t + QChar(u'0' + s % 11);
    }
}

TUrzadSkarbowy* Urzad(const QString& nazwa, const QString& miasto, const QString& p1, const QString& p2)
{
    auto* u = new TUrzadSkarbowy();
    u->Nazwa = nazwa;
    u->Miasto = miasto;
    u->PrefiksNIP1 = p1;
    u->PrefiksNIP2 = p2;
    return u;
}

class Urzedy_ : public test::SrodowiskoTestowe {
protected:
    void SetUp() override
    {
        SrodowiskoTestowe::SetUp();
        RejestrujTypyUrzedow();
        // A directory file: the list is then the one of kind 25 as the start hook opens it.
        tQorList l;
        l.Add(Urzad(QStringLiteral("Urząd Skarbowy w Bolesławcu"), QStringLiteral("Bolesławiec"), QStringLiteral("187"),
                    QStringLiteral("612")));
        l.Add(Urzad(QStringLiteral("Urząd Skarbowy w Lubaniu"), QStringLiteral("Lubań"), QString(), QStringLiteral("613")));
        l.Add(Urzad(QStringLiteral("Drugi Urząd"), QStringLiteral("Gdzieś"), QStringLiteral("613"), QStringLiteral("614")));
        l.Add(Urzad(QStringLiteral("Urząd Długiego Prefiksu"), QStringLiteral("Tam"), QStringLiteral("6141"), QString()));
        tQorStream s;
        l.Store(s);
        plik = sciezka(QStringLiteral("urzedy.dat"));
        s.SaveToFile(plik);
        l.FreeAll();
        ASSERT_TRUE(WczytajUrzedy(plik));
        ASSERT_EQ(Urzedy()->Count(), 4);
    }
    void TearDown() override
    {
        ZamknijBazeUrzedow();
        SrodowiskoTestowe::TearDown();
    }
    TUrzadSkarbowy* U(int i) { return static_cast<TUrzadSkarbowy*>(Urzedy()->Items(i)); }
    void Wyjatek(const QString& nip, const QString& wartosc)
    {
        QFile f(PlikWyjatkowNIP());
        ASSERT_TRUE(f.open(QIODevice::Append));
        f.write(cp1250::koduj(QStringLiteral("[Wyjątki]\r\n") + nip + QLatin1Char('=') + wartosc + QStringLiteral("\r\n")));
    }
    QString plik;
};

TEST_F(Urzedy_, UrzadPoPrefiksieIZWyjatkow)
{
    const QString nip612 = Nip(QStringLiteral("612"));
    ASSERT_TRUE(SprawdzNIP(nip612));
    EXPECT_EQ(UrzadDlaNIP(nip612), U(0));
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("187-") + nip612.mid(3)), U(0)); // with hyphens
    // Two offices with one prefix: the first in list order wins, also when it is its second.
    EXPECT_EQ(UrzadDlaNIP(Nip(QStringLiteral("613"))), U(1));
    // A longer prefix of a later office does not beat a shorter one of an earlier office.
    EXPECT_EQ(UrzadDlaNIP(Nip(QStringLiteral("6141"))), U(2));
    EXPECT_EQ(UrzadDlaNIP(Nip(QStringLiteral("999"))), nullptr);
    // Two digits find nothing; three digits that begin with a prefix find the office although
    // they are no valid NIP.
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("61")), nullptr);
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("612")), U(0));
    EXPECT_EQ(UrzadDlaNIP(QStringLiteral("6121")), U(0));
    EXPECT_EQ(UrzadDlaNIP(QString()), nullptr);

    // An exception beats a matching prefix; names and towns compare without regard to case.
    Wyjatek(nip612, QStringLiteral("URZĄD SKARBOWY W LUBANIU|lubań"));
    EXPECT_EQ(UrzadDlaNIP(nip612), U(1));
    EXPECT_EQ(UrzadDlaNIP(nip612.left(3) + QLatin1Char(' ') + nip612.mid(3)), U(1));
    // An invalid NIP does not consult the exceptions.
    EXPECT_EQ(UrzadDlaNIP(nip612.left(9) + QChar(u'0' + (nip612[9].unicode() - '0' + 1) % 10)), U(0));
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());

    EXPECT_EQ(NazwaUrzeduDlaNIP(nip612), QStringLiteral("Urząd Skarbowy w Lubaniu Lubań"));
    EXPECT_EQ(NazwaUrzeduDlaNIP(Nip(QStringLiteral("999"))), QString());
    EXPECT_EQ(NazwaUrzeduDlaNIP(QStringLiteral("612")), QStringLiteral("BŁĘDNY NIP"));
}

TEST_F(Urzedy_, WyjatekBezUrzeduOstrzegaIDajePrefiks)
{
    const QString nip = Nip(QStringLiteral("187"));
    Wyjatek(nip, QStringLiteral("Urząd, którego nie ma"));
    EXPECT_EQ(UrzadDlaNIP(nip), U(0));
    ASSERT_EQ(odpowiadacz.zapytania().size(), 1);
    const Zapytanie& z = odpowiadacz.zapytania().first();
    EXPECT_EQ(z.pole(QStringLiteral("klucz")).toString(), QStringLiteral("BrakUrzeduDlaNIPuListaWyjatkow"));
    EXPECT_TRUE(z.pole(QStringLiteral("oferujWyciszenie")).toBool());
    EXPECT_EQ(z.pole(QStringLiteral("naglowek")).toString(),
              QStringLiteral("NIP jest na liście wyjątków, ale nie znalazłem dla niego pasującego urzędu skarbowego!"));
    EXPECT_EQ(z.pole(QStringLiteral("szczegoly")).toString(), QStringLiteral("Ustaw powiązanie jeszcze raz. ") + nip);
}

TEST_F(Urzedy_, StoreZapisujeWyjatkiListyZeSpacja)
{
    const QString a = Nip(QStringLiteral("111")), b = Nip(QStringLiteral("222")), c = Nip(QStringLiteral("333"));
    U(1)->WyjatkiNIP = a + QStringLiteral("  ") + b.left(3) + QLatin1Char('-') + b.mid(3) + QLatin1Char(' ');
    U(2)->WyjatkiNIP = c; // one number without a space: nothing is recorded
    tQorStream s;
    Urzedy()->Store(s);
    const QString lubań = QStringLiteral("Urząd Skarbowy w Lubaniu|Lubań");
    // Read back the way the lookup reads it.
    EXPECT_EQ(UrzadDlaNIP(a), U(1));
    EXPECT_EQ(UrzadDlaNIP(b), U(1));
    EXPECT_EQ(UrzadDlaNIP(c), nullptr);
    QFile f(PlikWyjatkowNIP());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString tekst = cp1250::dekoduj(f.readAll());
    EXPECT_EQ(tekst, QStringLiteral("[Wyjątki]\r\n") + a + QLatin1Char('=') + lubań + QStringLiteral("\r\n") + b + QLatin1Char('=') +
                         lubań + QStringLiteral("\r\n"));
    EXPECT_FALSE(tekst.contains(c));
    // Saving again with nothing changed does not rewrite the file.
    const QDateTime przed = QFileInfo(PlikWyjatkowNIP()).lastModified();
    f.close();
    QFile::setPermissions(PlikWyjatkowNIP(), QFileDevice::ReadOwner);
    tQorStream s2;
    Urzedy()->Store(s2);
    EXPECT_TRUE(odpowiadacz.zapytania().isEmpty());
    EXPECT_EQ(QFileInfo(PlikWyjatkowNIP()).lastModified(), przed);
    EXPECT_EQ(s2.Data(), s.Data());
}

TEST_F(Urzedy_, PlikWyjatkowZUstawienIInneWierszeZachowane)
{
    const QString wlasny = sciezka(QStringLiteral("dane/moje.nip"));
    QDir().mkpath(sciezka(QStringLiteral("dane")));
    ASSERT_TRUE(Ustawienia::ZapiszIni(QStringLiteral("Wyjątki NIP"), QStringLiteral("Plik"), wlasny));
    EXPECT_EQ(PlikWyjatkowNIP(), wlasny);
    {
        QFile f(wlasny);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("; komentarz\r\n[Inne]\r\nx=1\r\n[Wyj\xB9tki]\r\n; stary\r\n\r\n[Koniec]\r\ny=2\r\n");
    }
    const QString a = Nip(QStringLiteral("444"));
    U(0)->WyjatkiNIP = a + QStringLiteral(" ");
    tQorStream s;
    U(0)->Store(s);
    QFile f(wlasny);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(cp1250::dekoduj(f.readAll()),
              QStringLiteral("; komentarz\r\n[Inne]\r\nx=1\r\n[Wyjątki]\r\n") + a +
                  QStringLiteral("=Urząd Skarbowy w Bolesławcu|Bolesławiec\r\n; stary\r\n\r\n[Koniec]\r\ny=2\r\n"));
}

TEST_F(Urzedy_, KontoUrzeduWObuPostaciach)
{
    TUrzadSkarbowy u;
    u.Konto = QStringLiteral("10101397-2000-");
    EXPECT_EQ(KontoUrzedu(u, QStringLiteral("-PIT-4R")), QStringLiteral("10101397-2000-PIT-4R")); // "--" made one
    EXPECT_EQ(KontoUrzedu(u, QStringLiteral("PIT-4R")), QStringLiteral("10101397-2000-PIT-4R"));
    EXPECT_EQ(KontoUrzedu(u, QStringLiteral("12345")), QStringLiteral("10101397-2000-123-45"));
    EXPECT_EQ(KontoUrzedu(u, QStringLiteral("1234")), QStringLiteral("10101397-2000-1234"));
    u.Konto = QStringLiteral("10101397-2000");
    EXPECT_EQ(KontoUrzedu(u, QStringLiteral("-12345")), QStringLiteral("10101397-2000-12345"));

    // IBAN: the national number of the sort code and the office's account digits, the symbol's
    // digits and six zeros, without country letters and spaces.
    u.IBAN = 1;
    u.Konto = QStringLiteral("10101397-2000");
    const QString k = KontoUrzedu(u, QStringLiteral("PIT-4R"));
    EXPECT_EQ(k.size(), 26) << k.toStdString();
    EXPECT_TRUE(SprawdzKonto(k)) << k.toStdString();
    // "10101397-2000" is the old form: sort code 10101397, account 2000 -> "002000" + "4" + "000000".
    EXPECT_EQ(k.mid(2), QStringLiteral("10101397") + QStringLiteral("0020004000000").rightJustified(16, u'0'));
}

TEST_F(Urzedy_, OpisyIListy)
{
    U(0)->Adres = QStringLiteral("ul. Kubika 1");
    U(0)->KodPocztowy = QStringLiteral("59-700");
    U(0)->Konto = QStringLiteral("10101397-2000");
    EXPECT_EQ(OpisUrzedu(*U(0)), QStringLiteral("<b>Urząd Skarbowy w Bolesławcu</b><br>ul. Kubika 1, 59-700 Bolesławiec<br>10101397-2000"));
    QStringList linie{QStringLiteral("stara")};
    QList<tQorTrwaly*> obiekty;
    WypelnijListeUrzedow(linie, obiekty, true);
    ASSERT_EQ(linie.size(), 4);
    ASSERT_EQ(obiekty.size(), 4);
    EXPECT_EQ(linie[1], QStringLiteral("Urząd Skarbowy w Lubaniu Lubań"));
    EXPECT_EQ(obiekty[1], U(1));
    WypelnijListeUrzedow(linie, obiekty, false);
    EXPECT_EQ(linie[0], OpisUrzedu(*U(0)));

    struct Pole : PoleZTlem {
        QList<TloPola> tla;
        void ustawTlo(TloPola t) override { tla << t; }
    } pole;
    EXPECT_EQ(SprawdzNIPwPolu(QString(), &pole), QString());
    EXPECT_EQ(SprawdzNIPwPolu(Nip(QStringLiteral("613")), &pole), QStringLiteral("Urząd Skarbowy w Lubaniu Lubań"));
    EXPECT_EQ(SprawdzNIPwPolu(QStringLiteral("613"), &pole), QStringLiteral("BŁĘDNY NIP"));
    EXPECT_EQ(SprawdzNIPwPolu(QStringLiteral("12-3"), &pole), QStringLiteral("BŁĘDNY NIP"));
    EXPECT_EQ(pole.tla, (QList<TloPola>{TloPola::Biale, TloPola::Biale, TloPola::Zolte, TloPola::Zolte}));
    EXPECT_EQ(SprawdzNIPwPolu(Nip(QStringLiteral("999"))), QString());
}

TEST(UrzadSkarbowy, RekordBajtPoBajcie)
{
    RejestrujTypyUrzedow();
    // Every field set, the reserved texts with every byte but NUL (texts end at a NUL) and with
    // code points Windows-1250 leaves undefined, the two bytes beyond 0/1 and the block full of bytes.
    TUrzadSkarbowy u;
    u.Nazwa = QStringLiteral("Urząd Skarbowy w Łodzi");
    u.Adres = QStringLiteral("ul. Żeromskiego 1");
    u.KodPocztowy = QStringLiteral("90-001");
    u.Miasto = QStringLiteral("Łódź");
    u.Konto = QStringLiteral("10101371-1");
    u.PrefiksNIP1 = QStringLiteral("725");
    u.PrefiksNIP2 = QStringLiteral("727");
    u.WyjatkiNIP = QStringLiteral("7251234567");
    u.UstawKodUS(QStringLiteral("1013"));
    for (int b = 1; b < 256; ++b) u.Dodatkowe2 += char(b);
    u.Dodatkowe4 = QByteArray(40000, '\x98');
    u.Znacznik = 7;
    u.Dodatkowe9 = QByteArray("\x81\x83\x88\x90\x98");
    u.IBAN = 2;
    for (size_t i = 0; i < u.Rezerwa.size(); ++i) u.Rezerwa[i] = char(i * 7);
    tQorStream s;
    s.PutObject(&u);
    const QByteArray obraz = s.Data();
    EXPECT_EQ(quint8(obraz[0]) | quint8(obraz[1]) << 8, 2503);
    EXPECT_TRUE(obraz.endsWith(QByteArray(u.Rezerwa.data(), 234)));
    EXPECT_EQ(obraz.at(obraz.size() - 235), 2); // IBAN right before the block

    tQorStream w(obraz);
    std::unique_ptr<tQorTrwaly> o = w.GetObject();
    auto* v = dynamic_cast<TUrzadSkarbowy*>(o.get());
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(w.Remaining(), 0);
    EXPECT_EQ(v->Dodatkowe2, u.Dodatkowe2);
    EXPECT_EQ(v->KodUS(), QStringLiteral("1013"));
    EXPECT_EQ(v->Znacznik, 7);
    EXPECT_EQ(v->IBAN, 2);
    tQorStream z;
    z.PutObject(v);
    EXPECT_EQ(z.Data(), obraz);

    // Export: the seventeen texts in stored order, no bytes and no block.
    const QStringList pola = v->ExportString(QChar(0x2603)).split(QChar(0x2603));
    ASSERT_EQ(pola.size(), 17);
    EXPECT_EQ(pola[0], u.Nazwa);
    EXPECT_EQ(pola[7], u.WyjatkiNIP);
    EXPECT_EQ(pola[8], QStringLiteral("1013"));
    EXPECT_EQ(pola[16], cp1250::dekoduj(u.Dodatkowe9));

    // A record cut inside its block stops the read.
    tQorStream cut(obraz.left(obraz.size() - 1));
    EXPECT_THROW(cut.GetObject(), EStreamError);
}

} // namespace
