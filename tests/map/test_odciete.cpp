// Joining the parts of a county that the border lines of the map bitmap cut off: small pictures
// drawn by hand, each with the county labels of its pixels.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../tools/mapgen/odciete.h"

using qor::mapgen::CzesciPowiatow;
using qor::mapgen::kCzarnyPiksel;
using qor::mapgen::ZlaczOdcieteCzesci;

namespace {

constexpr uchar kZiemia = 11, kBialy = 15;

// A picture from text rows: 'A'/'B' a county's pixel, 'a'/'b' a border pixel of that county,
// '#' a border pixel outside the country, '.' the outside.
struct Obrazek {
    int szer = 0, wys = 0;
    std::vector<uchar> obraz;
    std::vector<int> etykieta;

    explicit Obrazek(const std::vector<std::string>& wiersze) : szer(int(wiersze.front().size())), wys(int(wiersze.size()))
    {
        for (const std::string& w : wiersze)
            for (char c : w) {
                const bool granica = c == '#' || (c >= 'a' && c <= 'z');
                obraz.push_back(granica ? kCzarnyPiksel : c == '.' ? kBialy : kZiemia);
                etykieta.push_back(c == '.' || c == '#' ? -1 : (c >= 'a' && c <= 'z') ? c - 'a' : c - 'A');
            }
    }
    std::vector<int> kawalek; // the piece (separate polygon) of its county each pixel lies in, when known

    void zlacz()
    {
        ZlaczOdcieteCzesci(
            obraz, etykieta, szer, wys, [](int) { return kZiemia; }, kawalek.empty() ? nullptr : &kawalek);
    }
    int czesciPowiatu(int l) const
    {
        std::vector<int> czesc;
        int n = 0;
        for (const auto& c : CzesciPowiatow(obraz, etykieta, szer, wys, czesc))
            if (etykieta[c.front()] == l) ++n;
        return n;
    }
    // No fill can leak: of two 4-neighbours of different counties (or a county and the outside)
    // at least one is black.
    bool szczelny() const
    {
        for (int y = 0; y < wys; ++y)
            for (int x = 0; x < szer; ++x) {
                const size_t p = size_t(y) * szer + x;
                for (size_t q : {p + 1, p + size_t(szer)}) {
                    if ((q == p + 1 && x + 1 >= szer) || q >= obraz.size()) continue;
                    if (etykieta[p] != etykieta[q] && obraz[p] != kCzarnyPiksel && obraz[q] != kCzarnyPiksel) return false;
                }
            }
        return true;
    }
    uchar piksel(int x, int y) const { return obraz[size_t(y) * szer + x]; }
};

TEST(OdcieteCzesci, PasPowiatuMiedzyMiastemAGranicaPanstwaWracaDoPowiatu)
{
    // County A is cut by the city B and its own border pixels along the right edge.
    Obrazek o({"AAAAAAAAAA", "aaaaaaaaaA", "BBBBBBBBBa", "BBBBBBBBBa", "aaaaaaaaaA", "AAAAAAAAAA", "AAAAAAAAAA"});
    ASSERT_TRUE(o.szczelny());
    ASSERT_EQ(o.czesciPowiatu(0), 2);
    o.zlacz();
    EXPECT_EQ(o.czesciPowiatu(0), 1);
    EXPECT_EQ(o.czesciPowiatu(1), 1);
    EXPECT_TRUE(o.szczelny());
    EXPECT_EQ(o.piksel(9, 2), kZiemia);
    EXPECT_EQ(o.piksel(8, 2), kCzarnyPiksel); // the city gives up the pixel next to the link
}

TEST(OdcieteCzesci, MierzejaStykajacaSieRogamiJestJednymObszarem)
{
    // A spit whose pixels touch only at their corners, with the outline outside it.
    Obrazek o({"AAAA#.....", "AAAA#.....", "AAAA#.....", "AAAA##....", "####A#....", "....#A####", ".....#AAA#", ".....#AAA#",
               "......####"});
    ASSERT_TRUE(o.szczelny());
    ASSERT_EQ(o.czesciPowiatu(0), 4);
    o.zlacz();
    EXPECT_EQ(o.czesciPowiatu(0), 1);
    EXPECT_TRUE(o.szczelny());
}

TEST(OdcieteCzesci, OkruchBezDrogiStajeSieGranicaAOddzielnaCzescZostaje)
{
    // Inside county B: a one-pixel crumb of A, and a separate piece of A of 45 pixels (a county
    // really made of two pieces); A's main part lies on the right.
    std::vector<std::string> w = {"BBBBBBBBBBBBBBBBBBbAAAAAAAAAAAA", "BBBbBBBBbbbbbbbbbBbAAAAAAAAAAAA", "BBbAbBBBbAAAAAAAAbbAAAAAAAAAAAA",
                                  "BBBbBBBBbAAAAAAAAbbAAAAAAAAAAAA", "BBBBBBBBbAAAAAAAAbbAAAAAAAAAAAA", "BBBBBBBBbAAAAAAAAbbAAAAAAAAAAAA",
                                  "BBBBBBBBbAAAAAAAAbbAAAAAAAAAAAA", "BBBBBBBBbAAAAAAAAbbAAAAAAAAAAAA", "BBBBBBBBbbbbbbbbbbbAAAAAAAAAAAA",
                                  "BBBBBBBBBBBBBBBBBBbAAAAAAAAAAAA"};
    Obrazek o(w);
    ASSERT_TRUE(o.szczelny());
    ASSERT_EQ(o.czesciPowiatu(0), 3);
    o.zlacz();
    EXPECT_EQ(o.piksel(3, 2), kCzarnyPiksel);
    EXPECT_EQ(o.czesciPowiatu(0), 2);
    for (int y = 2; y < 8; ++y)
        for (int x = 9; x < 17; ++x) EXPECT_EQ(o.piksel(x, y), kZiemia) << x << "," << y;
    EXPECT_EQ(o.czesciPowiatu(1), 1);
    EXPECT_TRUE(o.szczelny());
}

TEST(OdcieteCzesci, PowiatJednejCzesciPrzecietyCudzaGranicaZostajeJednymObszarem)
{
    // County A is one polygon, but its narrow stretch left no pixel of its own: the lower part is
    // cut off by A's border and by B's. Without the pieces known, the crumb becomes border; with
    // them, the longer join takes B's border pixel and A stays one area.
    const std::vector<std::string> w = {"AAAAAbBBBB", "AAAAAbBBBB", "aaaaabBBBB", "bbbbbbBBBB", "AAAAAbBBBB", "AAAAAbBBBB"};
    Obrazek bez(w);
    bez.zlacz();
    EXPECT_EQ(bez.czesciPowiatu(0), 1);
    EXPECT_EQ(bez.piksel(0, 4), kCzarnyPiksel);

    Obrazek o(w);
    o.kawalek.assign(o.obraz.size(), 0);
    ASSERT_TRUE(o.szczelny());
    o.zlacz();
    EXPECT_EQ(o.czesciPowiatu(0), 1);
    EXPECT_EQ(o.czesciPowiatu(1), 1);
    EXPECT_TRUE(o.szczelny());
    for (int x = 0; x < 5; ++x) EXPECT_EQ(o.piksel(x, 4), kZiemia) << x;
}

TEST(OdcieteCzesci, MalaEnklawaPowiatuZostajeZiemia)
{
    // A's second piece (three pixels inside B) cannot be joined. As a crumb it would become
    // border; as a piece of its own it keeps its colour.
    const std::vector<std::string> w = {"AAAAaBBBBBBBB", "AAAAaBBbbbbBB", "AAAAaBBbAAbBB", "AAAAaBBbAbbBB", "AAAAaBBbbbBBB"};
    Obrazek o(w);
    o.kawalek.assign(o.obraz.size(), 0);
    for (const auto& [x, y] : {std::pair{8, 2}, {9, 2}, {8, 3}}) o.kawalek[size_t(y) * o.szer + x] = 1;
    ASSERT_TRUE(o.szczelny());
    o.zlacz();
    EXPECT_EQ(o.czesciPowiatu(0), 2);
    EXPECT_EQ(o.piksel(8, 2), kZiemia);
    EXPECT_EQ(o.piksel(9, 2), kZiemia);
    EXPECT_EQ(o.piksel(8, 3), kZiemia);
    EXPECT_TRUE(o.szczelny());
}

} // namespace
