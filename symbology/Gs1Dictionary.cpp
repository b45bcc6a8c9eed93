// Generated from GS1's Barcode Syntax Dictionary (release UNSET; latest dated change entry: none recorded; sha256 1ea02f4e3b81d309...) by scripts/gs1-table.py; do not edit. Regenerate: python3 scripts/gs1-table.py /path/to/gs1-syntax-dictionary.txt > symbology/Gs1Dictionary.cpp
// The dictionary is (c) GS1 AISBL, the BWIPP project and the Zint project, under the Apache License 2.0.
#include "Gs1Dictionary.h"

#include <algorithm>
#include <array>

namespace larkspan::gs1 {

namespace {

constexpr std::string_view kAis0[] = {"csum", "gcppos2"};
constexpr std::string_view kAis1[] = {"22", "10", "21"};
constexpr std::string_view kAis2[] = {"235"};
constexpr std::string_view kAis3[] = {"255", "37"};
constexpr std::string_view kAis4[] = {"37"};
constexpr std::string_view kAis5[] = {"01", "03"};
constexpr std::string_view kAis6[] = {"01", "02", "37", "235"};
constexpr std::string_view kAis7[] = {"01"};
constexpr std::string_view kAis8[] = {"02"};
constexpr std::string_view kAis9[] = {"03"};
constexpr std::string_view kAis10[] = {"8006"};
constexpr std::string_view kAis11[] = {"8026"};
constexpr std::string_view kAis12[] = {"yymmd0"};
constexpr std::string_view kAis13[] = {"8020"};
constexpr std::string_view kAis14[] = {"255"};
constexpr std::string_view kAis15[] = {"01", "21"};
constexpr std::string_view kAis16[] = {"03", "21"};
constexpr std::string_view kAis17[] = {"8006", "21"};
constexpr std::string_view kAis18[] = {"csum", "gcppos1"};
constexpr std::string_view kAis19[] = {"414"};
constexpr std::string_view kAis20[] = {"01", "02", "415", "8006", "8020", "8026"};
constexpr std::string_view kAis21[] = {"310n"};
constexpr std::string_view kAis22[] = {"311n"};
constexpr std::string_view kAis23[] = {"312n"};
constexpr std::string_view kAis24[] = {"313n"};
constexpr std::string_view kAis25[] = {"314n"};
constexpr std::string_view kAis26[] = {"315n"};
constexpr std::string_view kAis27[] = {"316n"};
constexpr std::string_view kAis28[] = {"320n"};
constexpr std::string_view kAis29[] = {"321n"};
constexpr std::string_view kAis30[] = {"322n"};
constexpr std::string_view kAis31[] = {"323n"};
constexpr std::string_view kAis32[] = {"324n"};
constexpr std::string_view kAis33[] = {"325n"};
constexpr std::string_view kAis34[] = {"326n"};
constexpr std::string_view kAis35[] = {"327n"};
constexpr std::string_view kAis36[] = {"328n"};
constexpr std::string_view kAis37[] = {"329n"};
constexpr std::string_view kAis38[] = {"00"};
constexpr std::string_view kAis39[] = {"330n"};
constexpr std::string_view kAis40[] = {"331n"};
constexpr std::string_view kAis41[] = {"332n"};
constexpr std::string_view kAis42[] = {"333n"};
constexpr std::string_view kAis43[] = {"334n"};
constexpr std::string_view kAis44[] = {"335n"};
constexpr std::string_view kAis45[] = {"336n"};
constexpr std::string_view kAis46[] = {"337n"};
constexpr std::string_view kAis47[] = {"340n"};
constexpr std::string_view kAis48[] = {"341n"};
constexpr std::string_view kAis49[] = {"342n"};
constexpr std::string_view kAis50[] = {"343n"};
constexpr std::string_view kAis51[] = {"344n"};
constexpr std::string_view kAis52[] = {"345n"};
constexpr std::string_view kAis53[] = {"346n"};
constexpr std::string_view kAis54[] = {"347n"};
constexpr std::string_view kAis55[] = {"348n"};
constexpr std::string_view kAis56[] = {"349n"};
constexpr std::string_view kAis57[] = {"350n"};
constexpr std::string_view kAis58[] = {"351n"};
constexpr std::string_view kAis59[] = {"352n"};
constexpr std::string_view kAis60[] = {"353n"};
constexpr std::string_view kAis61[] = {"354n"};
constexpr std::string_view kAis62[] = {"355n"};
constexpr std::string_view kAis63[] = {"356n"};
constexpr std::string_view kAis64[] = {"357n"};
constexpr std::string_view kAis65[] = {"360n"};
constexpr std::string_view kAis66[] = {"361n"};
constexpr std::string_view kAis67[] = {"362n"};
constexpr std::string_view kAis68[] = {"363n"};
constexpr std::string_view kAis69[] = {"364n"};
constexpr std::string_view kAis70[] = {"365n"};
constexpr std::string_view kAis71[] = {"366n"};
constexpr std::string_view kAis72[] = {"367n"};
constexpr std::string_view kAis73[] = {"368n"};
constexpr std::string_view kAis74[] = {"369n"};
constexpr std::string_view kAis75[] = {"00", "02"};
constexpr std::string_view kAis76[] = {"00", "8026"};
constexpr std::string_view kAis77[] = {"390n", "391n", "394n", "8111"};
constexpr std::string_view kAis78[] = {"iso4217"};
constexpr std::string_view kAis79[] = {"391n"};
constexpr std::string_view kAis80[] = {"01", "30"};
constexpr std::string_view kAis81[] = {"01", "31nn"};
constexpr std::string_view kAis82[] = {"01", "32nn"};
constexpr std::string_view kAis83[] = {"01", "35nn"};
constexpr std::string_view kAis84[] = {"01", "36nn"};
constexpr std::string_view kAis85[] = {"392n", "393n"};
constexpr std::string_view kAis86[] = {"30"};
constexpr std::string_view kAis87[] = {"31nn"};
constexpr std::string_view kAis88[] = {"32nn"};
constexpr std::string_view kAis89[] = {"35nn"};
constexpr std::string_view kAis90[] = {"36nn"};
constexpr std::string_view kAis91[] = {"393n"};
constexpr std::string_view kAis92[] = {"394n", "8111"};
constexpr std::string_view kAis93[] = {"392n", "393n", "395n", "8005"};
constexpr std::string_view kAis94[] = {"gcppos1"};
constexpr std::string_view kAis95[] = {"254"};
constexpr std::string_view kAis96[] = {"7040"};
constexpr std::string_view kAis97[] = {"421"};
constexpr std::string_view kAis98[] = {"iso3166"};
constexpr std::string_view kAis99[] = {"4307"};
constexpr std::string_view kAis100[] = {"426"};
constexpr std::string_view kAis101[] = {"01", "422"};
constexpr std::string_view kAis102[] = {"02", "422"};
constexpr std::string_view kAis103[] = {"03", "422"};
constexpr std::string_view kAis104[] = {"pcenc"};
constexpr std::string_view kAis105[] = {"4302"};
constexpr std::string_view kAis106[] = {"iso3166alpha2"};
constexpr std::string_view kAis107[] = {"latitude"};
constexpr std::string_view kAis108[] = {"longitude"};
constexpr std::string_view kAis109[] = {"4312"};
constexpr std::string_view kAis110[] = {"yesno"};
constexpr std::string_view kAis111[] = {"hhmi"};
constexpr std::string_view kAis112[] = {"yymmdd"};
constexpr std::string_view kAis113[] = {"hyphen"};
constexpr std::string_view kAis114[] = {"4331"};
constexpr std::string_view kAis115[] = {"4330"};
constexpr std::string_view kAis116[] = {"4333"};
constexpr std::string_view kAis117[] = {"4332"};
constexpr std::string_view kAis118[] = {"01", "10"};
constexpr std::string_view kAis119[] = {"03", "10"};
constexpr std::string_view kAis120[] = {"01", "416"};
constexpr std::string_view kAis121[] = {"03", "416"};
constexpr std::string_view kAis122[] = {"8006", "416"};
constexpr std::string_view kAis123[] = {"01", "7021"};
constexpr std::string_view kAis124[] = {"03", "7021"};
constexpr std::string_view kAis125[] = {"8006", "7021"};
constexpr std::string_view kAis126[] = {"iso3166999"};
constexpr std::string_view kAis127[] = {"importeridx"};
constexpr std::string_view kAis128[] = {"packagetype"};
constexpr std::string_view kAis129[] = {"8004"};
constexpr std::string_view kAis130[] = {"mediatype"};
constexpr std::string_view kAis131[] = {"8017"};
constexpr std::string_view kAis132[] = {"8018"};
constexpr std::string_view kAis133[] = {"yyyymmdd"};
constexpr std::string_view kAis134[] = {"7251"};
constexpr std::string_view kAis135[] = {"7250"};
constexpr std::string_view kAis136[] = {"iso5218"};
constexpr std::string_view kAis137[] = {"7256", "7259"};
constexpr std::string_view kAis138[] = {"posinseqslash"};
constexpr std::string_view kAis139[] = {"8018", "7259"};
constexpr std::string_view kAis140[] = {"7256"};
constexpr std::string_view kAis141[] = {"nonzero"};
constexpr std::string_view kAis142[] = {"winding"};
constexpr std::string_view kAis143[] = {"zero"};
constexpr std::string_view kAis144[] = {"pieceoftotal"};
constexpr std::string_view kAis145[] = {"01", "03", "37"};
constexpr std::string_view kAis146[] = {"iban"};
constexpr std::string_view kAis147[] = {"415"};
constexpr std::string_view kAis148[] = {"hh"};
constexpr std::string_view kAis149[] = {"mi"};
constexpr std::string_view kAis150[] = {"ss"};
constexpr std::string_view kAis151[] = {"8011"};
constexpr std::string_view kAis152[] = {"nozeroprefix"};
constexpr std::string_view kAis153[] = {"8010"};
constexpr std::string_view kAis154[] = {"csumalpha", "gcppos1"};
constexpr std::string_view kAis155[] = {"csumalpha", "gcppos1", "hasnondigit"};
constexpr std::string_view kAis156[] = {"8019"};
constexpr std::string_view kAis157[] = {"02", "03", "8006"};
constexpr std::string_view kAis158[] = {"253"};
constexpr std::string_view kAis159[] = {"8003"};
constexpr std::string_view kAis160[] = {"8010", "8011"};
constexpr std::string_view kAis161[] = {"01", "21", "8040"};
constexpr std::string_view kAis162[] = {"couponcode"};
constexpr std::string_view kAis163[] = {"couponposoffer"};

constexpr AiList kGroups0[] = {kAis1, kAis2};
constexpr AiList kGroups1[] = {kAis4};
constexpr AiList kGroups2[] = {kAis7, kAis8, kAis9, kAis10, kAis11};
constexpr AiList kGroups3[] = {kAis13};
constexpr AiList kGroups4[] = {kAis7, kAis8, kAis9, kAis14, kAis10, kAis11};
constexpr AiList kGroups5[] = {kAis7, kAis9, kAis10};
constexpr AiList kGroups6[] = {kAis7};
constexpr AiList kGroups7[] = {kAis7, kAis8, kAis10, kAis11};
constexpr AiList kGroups8[] = {kAis7, kAis9};
constexpr AiList kGroups9[] = {kAis15, kAis16, kAis17};
constexpr AiList kGroups10[] = {kAis19};
constexpr AiList kGroups11[] = {kAis7, kAis8};
constexpr AiList kGroups12[] = {kAis38, kAis7};
constexpr AiList kGroups13[] = {kAis75, kAis76};
constexpr AiList kGroups14[] = {kAis14, kAis13};
constexpr AiList kGroups15[] = {kAis80, kAis81, kAis82, kAis83, kAis84};
constexpr AiList kGroups16[] = {kAis86, kAis87, kAis88, kAis89, kAis90};
constexpr AiList kGroups17[] = {kAis14};
constexpr AiList kGroups18[] = {kAis38};
constexpr AiList kGroups19[] = {kAis95, kAis96};
constexpr AiList kGroups20[] = {kAis96};
constexpr AiList kGroups21[] = {kAis7, kAis8, kAis9};
constexpr AiList kGroups22[] = {kAis101, kAis102, kAis103};
constexpr AiList kGroups23[] = {kAis105};
constexpr AiList kGroups24[] = {kAis109};
constexpr AiList kGroups25[] = {kAis118, kAis119};
constexpr AiList kGroups26[] = {kAis120, kAis121, kAis122};
constexpr AiList kGroups27[] = {kAis123, kAis124, kAis125};
constexpr AiList kGroups28[] = {kAis7, kAis129};
constexpr AiList kGroups29[] = {kAis7, kAis10};
constexpr AiList kGroups30[] = {kAis131, kAis132};
constexpr AiList kGroups31[] = {kAis132};
constexpr AiList kGroups32[] = {kAis139};
constexpr AiList kGroups33[] = {kAis1};
constexpr AiList kGroups34[] = {kAis147};
constexpr AiList kGroups35[] = {kAis38, kAis7, kAis9};
constexpr AiList kGroups36[] = {kAis151};
constexpr AiList kGroups37[] = {kAis153};
constexpr AiList kGroups38[] = {kAis156};
constexpr AiList kGroups39[] = {kAis38, kAis15, kAis16, kAis158, kAis14, kAis159, kAis129, kAis17, kAis160, kAis131, kAis132};
constexpr AiList kGroups40[] = {kAis15};
constexpr AiList kGroups41[] = {kAis161};

constexpr AiGroups kAll0[] = {kGroups1};
constexpr AiGroups kAll1[] = {kGroups2};
constexpr AiGroups kAll2[] = {kGroups3};
constexpr AiGroups kAll3[] = {kGroups4};
constexpr AiGroups kAll4[] = {kGroups5};
constexpr AiGroups kAll5[] = {kGroups6};
constexpr AiGroups kAll6[] = {kGroups7};
constexpr AiGroups kAll7[] = {kGroups8};
constexpr AiGroups kAll8[] = {kGroups9};
constexpr AiGroups kAll9[] = {kGroups10};
constexpr AiGroups kAll10[] = {kGroups11};
constexpr AiGroups kAll11[] = {kGroups12};
constexpr AiGroups kAll12[] = {kGroups13};
constexpr AiGroups kAll13[] = {kGroups14};
constexpr AiGroups kAll14[] = {kGroups15};
constexpr AiGroups kAll15[] = {kGroups16};
constexpr AiGroups kAll16[] = {kGroups17};
constexpr AiGroups kAll17[] = {kGroups18};
constexpr AiGroups kAll18[] = {kGroups21};
constexpr AiGroups kAll19[] = {kGroups22};
constexpr AiGroups kAll20[] = {kGroups23};
constexpr AiGroups kAll21[] = {kGroups24};
constexpr AiGroups kAll22[] = {kGroups25};
constexpr AiGroups kAll23[] = {kGroups26};
constexpr AiGroups kAll24[] = {kGroups27};
constexpr AiGroups kAll25[] = {kGroups28};
constexpr AiGroups kAll26[] = {kGroups29};
constexpr AiGroups kAll27[] = {kGroups30};
constexpr AiGroups kAll28[] = {kGroups31};
constexpr AiGroups kAll29[] = {kGroups32};
constexpr AiGroups kAll30[] = {kGroups34};
constexpr AiGroups kAll31[] = {kGroups35};
constexpr AiGroups kAll32[] = {kGroups37};
constexpr AiGroups kAll33[] = {kGroups39};
constexpr AiGroups kAll34[] = {kGroups40};
constexpr AiGroups kAll35[] = {kGroups41};

constexpr Component kComponents0[] = {{Cset::N, 18, 18, false, kAis0}};
constexpr Component kComponents1[] = {{Cset::N, 14, 14, false, kAis0}};
constexpr Component kComponents2[] = {{Cset::X, 1, 20, false, {}}};
constexpr Component kComponents3[] = {{Cset::N, 6, 6, false, kAis12}};
constexpr Component kComponents4[] = {{Cset::N, 2, 2, false, {}}};
constexpr Component kComponents5[] = {{Cset::X, 1, 28, false, {}}};
constexpr Component kComponents6[] = {{Cset::X, 1, 30, false, {}}};
constexpr Component kComponents7[] = {{Cset::N, 1, 6, false, {}}};
constexpr Component kComponents8[] = {{Cset::N, 13, 13, false, kAis18}, {Cset::X, 1, 17, true, {}}};
constexpr Component kComponents9[] = {{Cset::N, 13, 13, false, kAis18}, {Cset::N, 1, 12, true, {}}};
constexpr Component kComponents10[] = {{Cset::N, 1, 8, false, {}}};
constexpr Component kComponents11[] = {{Cset::N, 6, 6, false, {}}};
constexpr Component kComponents12[] = {{Cset::N, 1, 15, false, {}}};
constexpr Component kComponents13[] = {{Cset::N, 3, 3, false, kAis78}, {Cset::N, 1, 15, false, {}}};
constexpr Component kComponents14[] = {{Cset::N, 4, 4, false, {}}};
constexpr Component kComponents15[] = {{Cset::X, 1, 30, false, kAis94}};
constexpr Component kComponents16[] = {{Cset::N, 17, 17, false, kAis18}};
constexpr Component kComponents17[] = {{Cset::N, 13, 13, false, kAis18}};
constexpr Component kComponents18[] = {{Cset::N, 3, 3, false, kAis98}, {Cset::X, 1, 9, false, {}}};
constexpr Component kComponents19[] = {{Cset::N, 3, 3, false, kAis98}};
constexpr Component kComponents20[] = {{Cset::N, 3, 3, false, kAis98}, {Cset::N, 3, 3, true, kAis98}, {Cset::N, 3, 3, true, kAis98}, {Cset::N, 3, 3, true, kAis98}, {Cset::N, 3, 3, true, kAis98}};
constexpr Component kComponents21[] = {{Cset::X, 1, 3, false, {}}};
constexpr Component kComponents22[] = {{Cset::X, 1, 35, false, kAis104}};
constexpr Component kComponents23[] = {{Cset::X, 1, 70, false, kAis104}};
constexpr Component kComponents24[] = {{Cset::X, 2, 2, false, kAis106}};
constexpr Component kComponents25[] = {{Cset::N, 10, 10, false, kAis107}, {Cset::N, 10, 10, false, kAis108}};
constexpr Component kComponents26[] = {{Cset::N, 1, 1, false, kAis110}};
constexpr Component kComponents27[] = {{Cset::N, 6, 6, false, kAis12}, {Cset::N, 4, 4, false, kAis111}};
constexpr Component kComponents28[] = {{Cset::N, 6, 6, false, kAis112}};
constexpr Component kComponents29[] = {{Cset::N, 6, 6, false, {}}, {Cset::X, 1, 1, true, kAis113}};
constexpr Component kComponents30[] = {{Cset::N, 13, 13, false, {}}};
constexpr Component kComponents31[] = {{Cset::N, 6, 6, false, kAis112}, {Cset::N, 4, 4, false, kAis111}};
constexpr Component kComponents32[] = {{Cset::N, 1, 4, false, {}}};
constexpr Component kComponents33[] = {{Cset::X, 1, 12, false, {}}};
constexpr Component kComponents34[] = {{Cset::N, 6, 6, false, kAis112}, {Cset::N, 6, 6, true, kAis112}};
constexpr Component kComponents35[] = {{Cset::X, 1, 10, false, {}}};
constexpr Component kComponents36[] = {{Cset::X, 1, 2, false, {}}};
constexpr Component kComponents37[] = {{Cset::N, 6, 6, false, kAis112}, {Cset::N, 4, 4, true, kAis111}};
constexpr Component kComponents38[] = {{Cset::N, 3, 3, false, kAis126}, {Cset::X, 1, 27, false, {}}};
constexpr Component kComponents39[] = {{Cset::N, 1, 1, false, {}}, {Cset::X, 1, 1, false, {}}, {Cset::X, 1, 1, false, {}}, {Cset::X, 1, 1, false, kAis127}};
constexpr Component kComponents40[] = {{Cset::X, 1, 4, false, kAis128}};
constexpr Component kComponents41[] = {{Cset::X, 2, 2, false, {}}, {Cset::X, 1, 28, false, {}}};
constexpr Component kComponents42[] = {{Cset::N, 2, 2, false, kAis130}};
constexpr Component kComponents43[] = {{Cset::X, 1, 25, false, {}}};
constexpr Component kComponents44[] = {{Cset::N, 8, 8, false, kAis133}};
constexpr Component kComponents45[] = {{Cset::N, 8, 8, false, kAis133}, {Cset::N, 4, 4, false, kAis111}};
constexpr Component kComponents46[] = {{Cset::N, 1, 1, false, kAis136}};
constexpr Component kComponents47[] = {{Cset::X, 1, 40, false, kAis104}};
constexpr Component kComponents48[] = {{Cset::X, 1, 90, false, kAis104}};
constexpr Component kComponents49[] = {{Cset::X, 3, 3, false, kAis138}};
constexpr Component kComponents50[] = {{Cset::N, 4, 4, false, kAis141}, {Cset::N, 5, 5, false, kAis141}, {Cset::N, 3, 3, false, kAis141}, {Cset::N, 1, 1, false, kAis142}, {Cset::N, 1, 1, false, {}}};
constexpr Component kComponents51[] = {{Cset::N, 1, 1, false, kAis143}, {Cset::N, 13, 13, false, kAis18}, {Cset::X, 1, 16, true, {}}};
constexpr Component kComponents52[] = {{Cset::N, 14, 14, false, kAis0}, {Cset::N, 4, 4, false, kAis144}};
constexpr Component kComponents53[] = {{Cset::X, 1, 34, false, kAis146}};
constexpr Component kComponents54[] = {{Cset::N, 6, 6, false, kAis112}, {Cset::N, 2, 2, false, kAis148}, {Cset::N, 2, 2, true, kAis149}, {Cset::N, 2, 2, true, kAis150}};
constexpr Component kComponents55[] = {{Cset::X, 1, 50, false, {}}};
constexpr Component kComponents56[] = {{Cset::Y, 1, 30, false, kAis94}};
constexpr Component kComponents57[] = {{Cset::N, 1, 12, false, kAis152}};
constexpr Component kComponents58[] = {{Cset::X, 1, 25, false, kAis154}};
constexpr Component kComponents59[] = {{Cset::X, 1, 25, false, kAis155}};
constexpr Component kComponents60[] = {{Cset::N, 18, 18, false, kAis18}};
constexpr Component kComponents61[] = {{Cset::N, 1, 10, false, {}}};
constexpr Component kComponents62[] = {{Cset::Z, 1, 90, false, {}}};
constexpr Component kComponents63[] = {{Cset::N, 15, 15, false, {}}};
constexpr Component kComponents64[] = {{Cset::N, 32, 32, false, {}}};
constexpr Component kComponents65[] = {{Cset::N, 18, 18, false, {}}, {Cset::N, 1, 2, true, {}}};
constexpr Component kComponents66[] = {{Cset::X, 1, 70, false, kAis162}};
constexpr Component kComponents67[] = {{Cset::X, 1, 70, false, kAis163}};
constexpr Component kComponents68[] = {{Cset::X, 1, 70, false, {}}};
constexpr Component kComponents69[] = {{Cset::X, 1, 90, false, {}}};

constexpr std::array<AiEntry, 541> kEntries{{
    {"00", true, true, kComponents0, {}, {}, true, {}, "SSCC"},
    {"01", true, true, kComponents1, {}, kAis3, true, kGroups0, "GTIN"},
    {"02", true, true, kComponents1, kAll0, kAis5, false, {}, "CONTENT"},
    {"03", true, false, kComponents1, {}, kAis6, false, {}, "MTO GTIN"},
    {"10", false, true, kComponents2, kAll1, {}, false, {}, "BATCH/LOT"},
    {"11", true, true, kComponents3, kAll1, {}, false, {}, "PROD DATE"},
    {"12", true, true, kComponents3, kAll2, {}, false, {}, "DUE DATE"},
    {"13", true, true, kComponents3, kAll1, {}, false, {}, "PACK DATE"},
    {"15", true, true, kComponents3, kAll1, {}, false, {}, "BEST BEFORE or BEST BY"},
    {"16", true, true, kComponents3, kAll1, {}, false, {}, "SELL BY"},
    {"17", true, true, kComponents3, kAll3, {}, false, {}, "USE BY or EXPIRY"},
    {"20", true, true, kComponents4, kAll1, {}, false, {}, "VARIANT"},
    {"21", false, false, kComponents2, kAll4, kAis2, false, {}, "SERIAL"},
    {"22", false, false, kComponents2, kAll5, {}, false, {}, "CPV"},
    {"235", false, false, kComponents5, kAll5, {}, false, {}, "TPX"},
    {"240", false, true, kComponents6, kAll1, {}, false, {}, "ADDITIONAL ID"},
    {"241", false, true, kComponents6, kAll1, {}, false, {}, "CUST. PART No."},
    {"242", false, true, kComponents7, kAll6, {}, false, {}, "MTO VARIANT"},
    {"243", false, true, kComponents2, kAll7, {}, false, {}, "PCN"},
    {"250", false, true, kComponents6, kAll8, {}, false, {}, "SECONDARY SERIAL"},
    {"251", false, true, kComponents6, kAll4, {}, false, {}, "REF. TO SOURCE"},
    {"253", false, true, kComponents8, {}, {}, true, {}, "GDTI"},
    {"254", false, false, kComponents2, kAll9, {}, false, {}, "GLN EXTENSION COMPONENT"},
    {"255", false, true, kComponents9, {}, kAis20, true, {}, "GCN"},
    {"30", false, true, kComponents10, kAll10, {}, false, {}, "VAR. COUNT"},
    {"3100", true, true, kComponents11, kAll10, kAis21, false, {}, "NET WEIGHT (kg)"},
    {"3101", true, true, kComponents11, kAll10, kAis21, false, {}, "NET WEIGHT (kg)"},
    {"3102", true, true, kComponents11, kAll10, kAis21, false, {}, "NET WEIGHT (kg)"},
    {"3103", true, true, kComponents11, kAll10, kAis21, false, {}, "NET WEIGHT (kg)"},
    {"3104", true, true, kComponents11, kAll10, kAis21, false, {}, "NET WEIGHT (kg)"},
    {"3105", true, true, kComponents11, kAll10, kAis21, false, {}, "NET WEIGHT (kg)"},
    {"3110", true, true, kComponents11, kAll10, kAis22, false, {}, "LENGTH (m)"},
    {"3111", true, true, kComponents11, kAll10, kAis22, false, {}, "LENGTH (m)"},
    {"3112", true, true, kComponents11, kAll10, kAis22, false, {}, "LENGTH (m)"},
    {"3113", true, true, kComponents11, kAll10, kAis22, false, {}, "LENGTH (m)"},
    {"3114", true, true, kComponents11, kAll10, kAis22, false, {}, "LENGTH (m)"},
    {"3115", true, true, kComponents11, kAll10, kAis22, false, {}, "LENGTH (m)"},
    {"3120", true, true, kComponents11, kAll10, kAis23, false, {}, "WIDTH (m)"},
    {"3121", true, true, kComponents11, kAll10, kAis23, false, {}, "WIDTH (m)"},
    {"3122", true, true, kComponents11, kAll10, kAis23, false, {}, "WIDTH (m)"},
    {"3123", true, true, kComponents11, kAll10, kAis23, false, {}, "WIDTH (m)"},
    {"3124", true, true, kComponents11, kAll10, kAis23, false, {}, "WIDTH (m)"},
    {"3125", true, true, kComponents11, kAll10, kAis23, false, {}, "WIDTH (m)"},
    {"3130", true, true, kComponents11, kAll10, kAis24, false, {}, "HEIGHT (m)"},
    {"3131", true, true, kComponents11, kAll10, kAis24, false, {}, "HEIGHT (m)"},
    {"3132", true, true, kComponents11, kAll10, kAis24, false, {}, "HEIGHT (m)"},
    {"3133", true, true, kComponents11, kAll10, kAis24, false, {}, "HEIGHT (m)"},
    {"3134", true, true, kComponents11, kAll10, kAis24, false, {}, "HEIGHT (m)"},
    {"3135", true, true, kComponents11, kAll10, kAis24, false, {}, "HEIGHT (m)"},
    {"3140", true, true, kComponents11, kAll10, kAis25, false, {}, "AREA (m²)"},
    {"3141", true, true, kComponents11, kAll10, kAis25, false, {}, "AREA (m²)"},
    {"3142", true, true, kComponents11, kAll10, kAis25, false, {}, "AREA (m²)"},
    {"3143", true, true, kComponents11, kAll10, kAis25, false, {}, "AREA (m²)"},
    {"3144", true, true, kComponents11, kAll10, kAis25, false, {}, "AREA (m²)"},
    {"3145", true, true, kComponents11, kAll10, kAis25, false, {}, "AREA (m²)"},
    {"3150", true, true, kComponents11, kAll10, kAis26, false, {}, "NET VOLUME (l)"},
    {"3151", true, true, kComponents11, kAll10, kAis26, false, {}, "NET VOLUME (l)"},
    {"3152", true, true, kComponents11, kAll10, kAis26, false, {}, "NET VOLUME (l)"},
    {"3153", true, true, kComponents11, kAll10, kAis26, false, {}, "NET VOLUME (l)"},
    {"3154", true, true, kComponents11, kAll10, kAis26, false, {}, "NET VOLUME (l)"},
    {"3155", true, true, kComponents11, kAll10, kAis26, false, {}, "NET VOLUME (l)"},
    {"3160", true, true, kComponents11, kAll10, kAis27, false, {}, "NET VOLUME (m³)"},
    {"3161", true, true, kComponents11, kAll10, kAis27, false, {}, "NET VOLUME (m³)"},
    {"3162", true, true, kComponents11, kAll10, kAis27, false, {}, "NET VOLUME (m³)"},
    {"3163", true, true, kComponents11, kAll10, kAis27, false, {}, "NET VOLUME (m³)"},
    {"3164", true, true, kComponents11, kAll10, kAis27, false, {}, "NET VOLUME (m³)"},
    {"3165", true, true, kComponents11, kAll10, kAis27, false, {}, "NET VOLUME (m³)"},
    {"3200", true, true, kComponents11, kAll10, kAis28, false, {}, "NET WEIGHT (lb)"},
    {"3201", true, true, kComponents11, kAll10, kAis28, false, {}, "NET WEIGHT (lb)"},
    {"3202", true, true, kComponents11, kAll10, kAis28, false, {}, "NET WEIGHT (lb)"},
    {"3203", true, true, kComponents11, kAll10, kAis28, false, {}, "NET WEIGHT (lb)"},
    {"3204", true, true, kComponents11, kAll10, kAis28, false, {}, "NET WEIGHT (lb)"},
    {"3205", true, true, kComponents11, kAll10, kAis28, false, {}, "NET WEIGHT (lb)"},
    {"3210", true, true, kComponents11, kAll10, kAis29, false, {}, "LENGTH (in)"},
    {"3211", true, true, kComponents11, kAll10, kAis29, false, {}, "LENGTH (in)"},
    {"3212", true, true, kComponents11, kAll10, kAis29, false, {}, "LENGTH (in)"},
    {"3213", true, true, kComponents11, kAll10, kAis29, false, {}, "LENGTH (in)"},
    {"3214", true, true, kComponents11, kAll10, kAis29, false, {}, "LENGTH (in)"},
    {"3215", true, true, kComponents11, kAll10, kAis29, false, {}, "LENGTH (in)"},
    {"3220", true, true, kComponents11, kAll10, kAis30, false, {}, "LENGTH (ft)"},
    {"3221", true, true, kComponents11, kAll10, kAis30, false, {}, "LENGTH (ft)"},
    {"3222", true, true, kComponents11, kAll10, kAis30, false, {}, "LENGTH (ft)"},
    {"3223", true, true, kComponents11, kAll10, kAis30, false, {}, "LENGTH (ft)"},
    {"3224", true, true, kComponents11, kAll10, kAis30, false, {}, "LENGTH (ft)"},
    {"3225", true, true, kComponents11, kAll10, kAis30, false, {}, "LENGTH (ft)"},
    {"3230", true, true, kComponents11, kAll10, kAis31, false, {}, "LENGTH (yd)"},
    {"3231", true, true, kComponents11, kAll10, kAis31, false, {}, "LENGTH (yd)"},
    {"3232", true, true, kComponents11, kAll10, kAis31, false, {}, "LENGTH (yd)"},
    {"3233", true, true, kComponents11, kAll10, kAis31, false, {}, "LENGTH (yd)"},
    {"3234", true, true, kComponents11, kAll10, kAis31, false, {}, "LENGTH (yd)"},
    {"3235", true, true, kComponents11, kAll10, kAis31, false, {}, "LENGTH (yd)"},
    {"3240", true, true, kComponents11, kAll10, kAis32, false, {}, "WIDTH (in)"},
    {"3241", true, true, kComponents11, kAll10, kAis32, false, {}, "WIDTH (in)"},
    {"3242", true, true, kComponents11, kAll10, kAis32, false, {}, "WIDTH (in)"},
    {"3243", true, true, kComponents11, kAll10, kAis32, false, {}, "WIDTH (in)"},
    {"3244", true, true, kComponents11, kAll10, kAis32, false, {}, "WIDTH (in)"},
    {"3245", true, true, kComponents11, kAll10, kAis32, false, {}, "WIDTH (in)"},
    {"3250", true, true, kComponents11, kAll10, kAis33, false, {}, "WIDTH (ft)"},
    {"3251", true, true, kComponents11, kAll10, kAis33, false, {}, "WIDTH (ft)"},
    {"3252", true, true, kComponents11, kAll10, kAis33, false, {}, "WIDTH (ft)"},
    {"3253", true, true, kComponents11, kAll10, kAis33, false, {}, "WIDTH (ft)"},
    {"3254", true, true, kComponents11, kAll10, kAis33, false, {}, "WIDTH (ft)"},
    {"3255", true, true, kComponents11, kAll10, kAis33, false, {}, "WIDTH (ft)"},
    {"3260", true, true, kComponents11, kAll10, kAis34, false, {}, "WIDTH (yd)"},
    {"3261", true, true, kComponents11, kAll10, kAis34, false, {}, "WIDTH (yd)"},
    {"3262", true, true, kComponents11, kAll10, kAis34, false, {}, "WIDTH (yd)"},
    {"3263", true, true, kComponents11, kAll10, kAis34, false, {}, "WIDTH (yd)"},
    {"3264", true, true, kComponents11, kAll10, kAis34, false, {}, "WIDTH (yd)"},
    {"3265", true, true, kComponents11, kAll10, kAis34, false, {}, "WIDTH (yd)"},
    {"3270", true, true, kComponents11, kAll10, kAis35, false, {}, "HEIGHT (in)"},
    {"3271", true, true, kComponents11, kAll10, kAis35, false, {}, "HEIGHT (in)"},
    {"3272", true, true, kComponents11, kAll10, kAis35, false, {}, "HEIGHT (in)"},
    {"3273", true, true, kComponents11, kAll10, kAis35, false, {}, "HEIGHT (in)"},
    {"3274", true, true, kComponents11, kAll10, kAis35, false, {}, "HEIGHT (in)"},
    {"3275", true, true, kComponents11, kAll10, kAis35, false, {}, "HEIGHT (in)"},
    {"3280", true, true, kComponents11, kAll10, kAis36, false, {}, "HEIGHT (ft)"},
    {"3281", true, true, kComponents11, kAll10, kAis36, false, {}, "HEIGHT (ft)"},
    {"3282", true, true, kComponents11, kAll10, kAis36, false, {}, "HEIGHT (ft)"},
    {"3283", true, true, kComponents11, kAll10, kAis36, false, {}, "HEIGHT (ft)"},
    {"3284", true, true, kComponents11, kAll10, kAis36, false, {}, "HEIGHT (ft)"},
    {"3285", true, true, kComponents11, kAll10, kAis36, false, {}, "HEIGHT (ft)"},
    {"3290", true, true, kComponents11, kAll10, kAis37, false, {}, "HEIGHT (yd)"},
    {"3291", true, true, kComponents11, kAll10, kAis37, false, {}, "HEIGHT (yd)"},
    {"3292", true, true, kComponents11, kAll10, kAis37, false, {}, "HEIGHT (yd)"},
    {"3293", true, true, kComponents11, kAll10, kAis37, false, {}, "HEIGHT (yd)"},
    {"3294", true, true, kComponents11, kAll10, kAis37, false, {}, "HEIGHT (yd)"},
    {"3295", true, true, kComponents11, kAll10, kAis37, false, {}, "HEIGHT (yd)"},
    {"3300", true, true, kComponents11, kAll11, kAis39, false, {}, "GROSS WEIGHT (kg)"},
    {"3301", true, true, kComponents11, kAll11, kAis39, false, {}, "GROSS WEIGHT (kg)"},
    {"3302", true, true, kComponents11, kAll11, kAis39, false, {}, "GROSS WEIGHT (kg)"},
    {"3303", true, true, kComponents11, kAll11, kAis39, false, {}, "GROSS WEIGHT (kg)"},
    {"3304", true, true, kComponents11, kAll11, kAis39, false, {}, "GROSS WEIGHT (kg)"},
    {"3305", true, true, kComponents11, kAll11, kAis39, false, {}, "GROSS WEIGHT (kg)"},
    {"3310", true, true, kComponents11, kAll11, kAis40, false, {}, "LENGTH (m), log"},
    {"3311", true, true, kComponents11, kAll11, kAis40, false, {}, "LENGTH (m), log"},
    {"3312", true, true, kComponents11, kAll11, kAis40, false, {}, "LENGTH (m), log"},
    {"3313", true, true, kComponents11, kAll11, kAis40, false, {}, "LENGTH (m), log"},
    {"3314", true, true, kComponents11, kAll11, kAis40, false, {}, "LENGTH (m), log"},
    {"3315", true, true, kComponents11, kAll11, kAis40, false, {}, "LENGTH (m), log"},
    {"3320", true, true, kComponents11, kAll11, kAis41, false, {}, "WIDTH (m), log"},
    {"3321", true, true, kComponents11, kAll11, kAis41, false, {}, "WIDTH (m), log"},
    {"3322", true, true, kComponents11, kAll11, kAis41, false, {}, "WIDTH (m), log"},
    {"3323", true, true, kComponents11, kAll11, kAis41, false, {}, "WIDTH (m), log"},
    {"3324", true, true, kComponents11, kAll11, kAis41, false, {}, "WIDTH (m), log"},
    {"3325", true, true, kComponents11, kAll11, kAis41, false, {}, "WIDTH (m), log"},
    {"3330", true, true, kComponents11, kAll11, kAis42, false, {}, "HEIGHT (m), log"},
    {"3331", true, true, kComponents11, kAll11, kAis42, false, {}, "HEIGHT (m), log"},
    {"3332", true, true, kComponents11, kAll11, kAis42, false, {}, "HEIGHT (m), log"},
    {"3333", true, true, kComponents11, kAll11, kAis42, false, {}, "HEIGHT (m), log"},
    {"3334", true, true, kComponents11, kAll11, kAis42, false, {}, "HEIGHT (m), log"},
    {"3335", true, true, kComponents11, kAll11, kAis42, false, {}, "HEIGHT (m), log"},
    {"3340", true, true, kComponents11, kAll11, kAis43, false, {}, "AREA (m²), log"},
    {"3341", true, true, kComponents11, kAll11, kAis43, false, {}, "AREA (m²), log"},
    {"3342", true, true, kComponents11, kAll11, kAis43, false, {}, "AREA (m²), log"},
    {"3343", true, true, kComponents11, kAll11, kAis43, false, {}, "AREA (m²), log"},
    {"3344", true, true, kComponents11, kAll11, kAis43, false, {}, "AREA (m²), log"},
    {"3345", true, true, kComponents11, kAll11, kAis43, false, {}, "AREA (m²), log"},
    {"3350", true, true, kComponents11, kAll11, kAis44, false, {}, "VOLUME (l), log"},
    {"3351", true, true, kComponents11, kAll11, kAis44, false, {}, "VOLUME (l), log"},
    {"3352", true, true, kComponents11, kAll11, kAis44, false, {}, "VOLUME (l), log"},
    {"3353", true, true, kComponents11, kAll11, kAis44, false, {}, "VOLUME (l), log"},
    {"3354", true, true, kComponents11, kAll11, kAis44, false, {}, "VOLUME (l), log"},
    {"3355", true, true, kComponents11, kAll11, kAis44, false, {}, "VOLUME (l), log"},
    {"3360", true, true, kComponents11, kAll11, kAis45, false, {}, "VOLUME (m³), log"},
    {"3361", true, true, kComponents11, kAll11, kAis45, false, {}, "VOLUME (m³), log"},
    {"3362", true, true, kComponents11, kAll11, kAis45, false, {}, "VOLUME (m³), log"},
    {"3363", true, true, kComponents11, kAll11, kAis45, false, {}, "VOLUME (m³), log"},
    {"3364", true, true, kComponents11, kAll11, kAis45, false, {}, "VOLUME (m³), log"},
    {"3365", true, true, kComponents11, kAll11, kAis45, false, {}, "VOLUME (m³), log"},
    {"3370", true, true, kComponents11, kAll5, kAis46, false, {}, "KG PER m²"},
    {"3371", true, true, kComponents11, kAll5, kAis46, false, {}, "KG PER m²"},
    {"3372", true, true, kComponents11, kAll5, kAis46, false, {}, "KG PER m²"},
    {"3373", true, true, kComponents11, kAll5, kAis46, false, {}, "KG PER m²"},
    {"3374", true, true, kComponents11, kAll5, kAis46, false, {}, "KG PER m²"},
    {"3375", true, true, kComponents11, kAll5, kAis46, false, {}, "KG PER m²"},
    {"3400", true, true, kComponents11, kAll11, kAis47, false, {}, "GROSS WEIGHT (lb)"},
    {"3401", true, true, kComponents11, kAll11, kAis47, false, {}, "GROSS WEIGHT (lb)"},
    {"3402", true, true, kComponents11, kAll11, kAis47, false, {}, "GROSS WEIGHT (lb)"},
    {"3403", true, true, kComponents11, kAll11, kAis47, false, {}, "GROSS WEIGHT (lb)"},
    {"3404", true, true, kComponents11, kAll11, kAis47, false, {}, "GROSS WEIGHT (lb)"},
    {"3405", true, true, kComponents11, kAll11, kAis47, false, {}, "GROSS WEIGHT (lb)"},
    {"3410", true, true, kComponents11, kAll11, kAis48, false, {}, "LENGTH (in), log"},
    {"3411", true, true, kComponents11, kAll11, kAis48, false, {}, "LENGTH (in), log"},
    {"3412", true, true, kComponents11, kAll11, kAis48, false, {}, "LENGTH (in), log"},
    {"3413", true, true, kComponents11, kAll11, kAis48, false, {}, "LENGTH (in), log"},
    {"3414", true, true, kComponents11, kAll11, kAis48, false, {}, "LENGTH (in), log"},
    {"3415", true, true, kComponents11, kAll11, kAis48, false, {}, "LENGTH (in), log"},
    {"3420", true, true, kComponents11, kAll11, kAis49, false, {}, "LENGTH (ft), log"},
    {"3421", true, true, kComponents11, kAll11, kAis49, false, {}, "LENGTH (ft), log"},
    {"3422", true, true, kComponents11, kAll11, kAis49, false, {}, "LENGTH (ft), log"},
    {"3423", true, true, kComponents11, kAll11, kAis49, false, {}, "LENGTH (ft), log"},
    {"3424", true, true, kComponents11, kAll11, kAis49, false, {}, "LENGTH (ft), log"},
    {"3425", true, true, kComponents11, kAll11, kAis49, false, {}, "LENGTH (ft), log"},
    {"3430", true, true, kComponents11, kAll11, kAis50, false, {}, "LENGTH (yd), log"},
    {"3431", true, true, kComponents11, kAll11, kAis50, false, {}, "LENGTH (yd), log"},
    {"3432", true, true, kComponents11, kAll11, kAis50, false, {}, "LENGTH (yd), log"},
    {"3433", true, true, kComponents11, kAll11, kAis50, false, {}, "LENGTH (yd), log"},
    {"3434", true, true, kComponents11, kAll11, kAis50, false, {}, "LENGTH (yd), log"},
    {"3435", true, true, kComponents11, kAll11, kAis50, false, {}, "LENGTH (yd), log"},
    {"3440", true, true, kComponents11, kAll11, kAis51, false, {}, "WIDTH (in), log"},
    {"3441", true, true, kComponents11, kAll11, kAis51, false, {}, "WIDTH (in), log"},
    {"3442", true, true, kComponents11, kAll11, kAis51, false, {}, "WIDTH (in), log"},
    {"3443", true, true, kComponents11, kAll11, kAis51, false, {}, "WIDTH (in), log"},
    {"3444", true, true, kComponents11, kAll11, kAis51, false, {}, "WIDTH (in), log"},
    {"3445", true, true, kComponents11, kAll11, kAis51, false, {}, "WIDTH (in), log"},
    {"3450", true, true, kComponents11, kAll11, kAis52, false, {}, "WIDTH (ft), log"},
    {"3451", true, true, kComponents11, kAll11, kAis52, false, {}, "WIDTH (ft), log"},
    {"3452", true, true, kComponents11, kAll11, kAis52, false, {}, "WIDTH (ft), log"},
    {"3453", true, true, kComponents11, kAll11, kAis52, false, {}, "WIDTH (ft), log"},
    {"3454", true, true, kComponents11, kAll11, kAis52, false, {}, "WIDTH (ft), log"},
    {"3455", true, true, kComponents11, kAll11, kAis52, false, {}, "WIDTH (ft), log"},
    {"3460", true, true, kComponents11, kAll11, kAis53, false, {}, "WIDTH (yd), log"},
    {"3461", true, true, kComponents11, kAll11, kAis53, false, {}, "WIDTH (yd), log"},
    {"3462", true, true, kComponents11, kAll11, kAis53, false, {}, "WIDTH (yd), log"},
    {"3463", true, true, kComponents11, kAll11, kAis53, false, {}, "WIDTH (yd), log"},
    {"3464", true, true, kComponents11, kAll11, kAis53, false, {}, "WIDTH (yd), log"},
    {"3465", true, true, kComponents11, kAll11, kAis53, false, {}, "WIDTH (yd), log"},
    {"3470", true, true, kComponents11, kAll11, kAis54, false, {}, "HEIGHT (in), log"},
    {"3471", true, true, kComponents11, kAll11, kAis54, false, {}, "HEIGHT (in), log"},
    {"3472", true, true, kComponents11, kAll11, kAis54, false, {}, "HEIGHT (in), log"},
    {"3473", true, true, kComponents11, kAll11, kAis54, false, {}, "HEIGHT (in), log"},
    {"3474", true, true, kComponents11, kAll11, kAis54, false, {}, "HEIGHT (in), log"},
    {"3475", true, true, kComponents11, kAll11, kAis54, false, {}, "HEIGHT (in), log"},
    {"3480", true, true, kComponents11, kAll11, kAis55, false, {}, "HEIGHT (ft), log"},
    {"3481", true, true, kComponents11, kAll11, kAis55, false, {}, "HEIGHT (ft), log"},
    {"3482", true, true, kComponents11, kAll11, kAis55, false, {}, "HEIGHT (ft), log"},
    {"3483", true, true, kComponents11, kAll11, kAis55, false, {}, "HEIGHT (ft), log"},
    {"3484", true, true, kComponents11, kAll11, kAis55, false, {}, "HEIGHT (ft), log"},
    {"3485", true, true, kComponents11, kAll11, kAis55, false, {}, "HEIGHT (ft), log"},
    {"3490", true, true, kComponents11, kAll11, kAis56, false, {}, "HEIGHT (yd), log"},
    {"3491", true, true, kComponents11, kAll11, kAis56, false, {}, "HEIGHT (yd), log"},
    {"3492", true, true, kComponents11, kAll11, kAis56, false, {}, "HEIGHT (yd), log"},
    {"3493", true, true, kComponents11, kAll11, kAis56, false, {}, "HEIGHT (yd), log"},
    {"3494", true, true, kComponents11, kAll11, kAis56, false, {}, "HEIGHT (yd), log"},
    {"3495", true, true, kComponents11, kAll11, kAis56, false, {}, "HEIGHT (yd), log"},
    {"3500", true, true, kComponents11, kAll10, kAis57, false, {}, "AREA (in²)"},
    {"3501", true, true, kComponents11, kAll10, kAis57, false, {}, "AREA (in²)"},
    {"3502", true, true, kComponents11, kAll10, kAis57, false, {}, "AREA (in²)"},
    {"3503", true, true, kComponents11, kAll10, kAis57, false, {}, "AREA (in²)"},
    {"3504", true, true, kComponents11, kAll10, kAis57, false, {}, "AREA (in²)"},
    {"3505", true, true, kComponents11, kAll10, kAis57, false, {}, "AREA (in²)"},
    {"3510", true, true, kComponents11, kAll10, kAis58, false, {}, "AREA (ft²)"},
    {"3511", true, true, kComponents11, kAll10, kAis58, false, {}, "AREA (ft²)"},
    {"3512", true, true, kComponents11, kAll10, kAis58, false, {}, "AREA (ft²)"},
    {"3513", true, true, kComponents11, kAll10, kAis58, false, {}, "AREA (ft²)"},
    {"3514", true, true, kComponents11, kAll10, kAis58, false, {}, "AREA (ft²)"},
    {"3515", true, true, kComponents11, kAll10, kAis58, false, {}, "AREA (ft²)"},
    {"3520", true, true, kComponents11, kAll10, kAis59, false, {}, "AREA (yd²)"},
    {"3521", true, true, kComponents11, kAll10, kAis59, false, {}, "AREA (yd²)"},
    {"3522", true, true, kComponents11, kAll10, kAis59, false, {}, "AREA (yd²)"},
    {"3523", true, true, kComponents11, kAll10, kAis59, false, {}, "AREA (yd²)"},
    {"3524", true, true, kComponents11, kAll10, kAis59, false, {}, "AREA (yd²)"},
    {"3525", true, true, kComponents11, kAll10, kAis59, false, {}, "AREA (yd²)"},
    {"3530", true, true, kComponents11, kAll11, kAis60, false, {}, "AREA (in²), log"},
    {"3531", true, true, kComponents11, kAll11, kAis60, false, {}, "AREA (in²), log"},
    {"3532", true, true, kComponents11, kAll11, kAis60, false, {}, "AREA (in²), log"},
    {"3533", true, true, kComponents11, kAll11, kAis60, false, {}, "AREA (in²), log"},
    {"3534", true, true, kComponents11, kAll11, kAis60, false, {}, "AREA (in²), log"},
    {"3535", true, true, kComponents11, kAll11, kAis60, false, {}, "AREA (in²), log"},
    {"3540", true, true, kComponents11, kAll11, kAis61, false, {}, "AREA (ft²), log"},
    {"3541", true, true, kComponents11, kAll11, kAis61, false, {}, "AREA (ft²), log"},
    {"3542", true, true, kComponents11, kAll11, kAis61, false, {}, "AREA (ft²), log"},
    {"3543", true, true, kComponents11, kAll11, kAis61, false, {}, "AREA (ft²), log"},
    {"3544", true, true, kComponents11, kAll11, kAis61, false, {}, "AREA (ft²), log"},
    {"3545", true, true, kComponents11, kAll11, kAis61, false, {}, "AREA (ft²), log"},
    {"3550", true, true, kComponents11, kAll11, kAis62, false, {}, "AREA (yd²), log"},
    {"3551", true, true, kComponents11, kAll11, kAis62, false, {}, "AREA (yd²), log"},
    {"3552", true, true, kComponents11, kAll11, kAis62, false, {}, "AREA (yd²), log"},
    {"3553", true, true, kComponents11, kAll11, kAis62, false, {}, "AREA (yd²), log"},
    {"3554", true, true, kComponents11, kAll11, kAis62, false, {}, "AREA (yd²), log"},
    {"3555", true, true, kComponents11, kAll11, kAis62, false, {}, "AREA (yd²), log"},
    {"3560", true, true, kComponents11, kAll10, kAis63, false, {}, "NET WEIGHT (tr oz)"},
    {"3561", true, true, kComponents11, kAll10, kAis63, false, {}, "NET WEIGHT (tr oz)"},
    {"3562", true, true, kComponents11, kAll10, kAis63, false, {}, "NET WEIGHT (tr oz)"},
    {"3563", true, true, kComponents11, kAll10, kAis63, false, {}, "NET WEIGHT (tr oz)"},
    {"3564", true, true, kComponents11, kAll10, kAis63, false, {}, "NET WEIGHT (tr oz)"},
    {"3565", true, true, kComponents11, kAll10, kAis63, false, {}, "NET WEIGHT (tr oz)"},
    {"3570", true, true, kComponents11, kAll10, kAis64, false, {}, "NET VOLUME (oz)"},
    {"3571", true, true, kComponents11, kAll10, kAis64, false, {}, "NET VOLUME (oz)"},
    {"3572", true, true, kComponents11, kAll10, kAis64, false, {}, "NET VOLUME (oz)"},
    {"3573", true, true, kComponents11, kAll10, kAis64, false, {}, "NET VOLUME (oz)"},
    {"3574", true, true, kComponents11, kAll10, kAis64, false, {}, "NET VOLUME (oz)"},
    {"3575", true, true, kComponents11, kAll10, kAis64, false, {}, "NET VOLUME (oz)"},
    {"3600", true, true, kComponents11, kAll10, kAis65, false, {}, "NET VOLUME (qt (US))"},
    {"3601", true, true, kComponents11, kAll10, kAis65, false, {}, "NET VOLUME (qt (US))"},
    {"3602", true, true, kComponents11, kAll10, kAis65, false, {}, "NET VOLUME (qt (US))"},
    {"3603", true, true, kComponents11, kAll10, kAis65, false, {}, "NET VOLUME (qt (US))"},
    {"3604", true, true, kComponents11, kAll10, kAis65, false, {}, "NET VOLUME (qt (US))"},
    {"3605", true, true, kComponents11, kAll10, kAis65, false, {}, "NET VOLUME (qt (US))"},
    {"3610", true, true, kComponents11, kAll10, kAis66, false, {}, "NET VOLUME (gal.)"},
    {"3611", true, true, kComponents11, kAll10, kAis66, false, {}, "NET VOLUME (gal.)"},
    {"3612", true, true, kComponents11, kAll10, kAis66, false, {}, "NET VOLUME (gal.)"},
    {"3613", true, true, kComponents11, kAll10, kAis66, false, {}, "NET VOLUME (gal.)"},
    {"3614", true, true, kComponents11, kAll10, kAis66, false, {}, "NET VOLUME (gal.)"},
    {"3615", true, true, kComponents11, kAll10, kAis66, false, {}, "NET VOLUME (gal.)"},
    {"3620", true, true, kComponents11, kAll11, kAis67, false, {}, "VOLUME (qt (US)), log"},
    {"3621", true, true, kComponents11, kAll11, kAis67, false, {}, "VOLUME (qt (US)), log"},
    {"3622", true, true, kComponents11, kAll11, kAis67, false, {}, "VOLUME (qt (US)), log"},
    {"3623", true, true, kComponents11, kAll11, kAis67, false, {}, "VOLUME (qt (US)), log"},
    {"3624", true, true, kComponents11, kAll11, kAis67, false, {}, "VOLUME (qt (US)), log"},
    {"3625", true, true, kComponents11, kAll11, kAis67, false, {}, "VOLUME (qt (US)), log"},
    {"3630", true, true, kComponents11, kAll11, kAis68, false, {}, "VOLUME (gal (US)), log"},
    {"3631", true, true, kComponents11, kAll11, kAis68, false, {}, "VOLUME (gal (US)), log"},
    {"3632", true, true, kComponents11, kAll11, kAis68, false, {}, "VOLUME (gal (US)), log"},
    {"3633", true, true, kComponents11, kAll11, kAis68, false, {}, "VOLUME (gal (US)), log"},
    {"3634", true, true, kComponents11, kAll11, kAis68, false, {}, "VOLUME (gal (US)), log"},
    {"3635", true, true, kComponents11, kAll11, kAis68, false, {}, "VOLUME (gal (US)), log"},
    {"3640", true, true, kComponents11, kAll10, kAis69, false, {}, "NET VOLUME (in³)"},
    {"3641", true, true, kComponents11, kAll10, kAis69, false, {}, "NET VOLUME (in³)"},
    {"3642", true, true, kComponents11, kAll10, kAis69, false, {}, "NET VOLUME (in³)"},
    {"3643", true, true, kComponents11, kAll10, kAis69, false, {}, "NET VOLUME (in³)"},
    {"3644", true, true, kComponents11, kAll10, kAis69, false, {}, "NET VOLUME (in³)"},
    {"3645", true, true, kComponents11, kAll10, kAis69, false, {}, "NET VOLUME (in³)"},
    {"3650", true, true, kComponents11, kAll10, kAis70, false, {}, "NET VOLUME (ft³)"},
    {"3651", true, true, kComponents11, kAll10, kAis70, false, {}, "NET VOLUME (ft³)"},
    {"3652", true, true, kComponents11, kAll10, kAis70, false, {}, "NET VOLUME (ft³)"},
    {"3653", true, true, kComponents11, kAll10, kAis70, false, {}, "NET VOLUME (ft³)"},
    {"3654", true, true, kComponents11, kAll10, kAis70, false, {}, "NET VOLUME (ft³)"},
    {"3655", true, true, kComponents11, kAll10, kAis70, false, {}, "NET VOLUME (ft³)"},
    {"3660", true, true, kComponents11, kAll10, kAis71, false, {}, "NET VOLUME (yd³)"},
    {"3661", true, true, kComponents11, kAll10, kAis71, false, {}, "NET VOLUME (yd³)"},
    {"3662", true, true, kComponents11, kAll10, kAis71, false, {}, "NET VOLUME (yd³)"},
    {"3663", true, true, kComponents11, kAll10, kAis71, false, {}, "NET VOLUME (yd³)"},
    {"3664", true, true, kComponents11, kAll10, kAis71, false, {}, "NET VOLUME (yd³)"},
    {"3665", true, true, kComponents11, kAll10, kAis71, false, {}, "NET VOLUME (yd³)"},
    {"3670", true, true, kComponents11, kAll11, kAis72, false, {}, "VOLUME (in³), log"},
    {"3671", true, true, kComponents11, kAll11, kAis72, false, {}, "VOLUME (in³), log"},
    {"3672", true, true, kComponents11, kAll11, kAis72, false, {}, "VOLUME (in³), log"},
    {"3673", true, true, kComponents11, kAll11, kAis72, false, {}, "VOLUME (in³), log"},
    {"3674", true, true, kComponents11, kAll11, kAis72, false, {}, "VOLUME (in³), log"},
    {"3675", true, true, kComponents11, kAll11, kAis72, false, {}, "VOLUME (in³), log"},
    {"3680", true, true, kComponents11, kAll11, kAis73, false, {}, "VOLUME (ft³), log"},
    {"3681", true, true, kComponents11, kAll11, kAis73, false, {}, "VOLUME (ft³), log"},
    {"3682", true, true, kComponents11, kAll11, kAis73, false, {}, "VOLUME (ft³), log"},
    {"3683", true, true, kComponents11, kAll11, kAis73, false, {}, "VOLUME (ft³), log"},
    {"3684", true, true, kComponents11, kAll11, kAis73, false, {}, "VOLUME (ft³), log"},
    {"3685", true, true, kComponents11, kAll11, kAis73, false, {}, "VOLUME (ft³), log"},
    {"3690", true, true, kComponents11, kAll11, kAis74, false, {}, "VOLUME (yd³), log"},
    {"3691", true, true, kComponents11, kAll11, kAis74, false, {}, "VOLUME (yd³), log"},
    {"3692", true, true, kComponents11, kAll11, kAis74, false, {}, "VOLUME (yd³), log"},
    {"3693", true, true, kComponents11, kAll11, kAis74, false, {}, "VOLUME (yd³), log"},
    {"3694", true, true, kComponents11, kAll11, kAis74, false, {}, "VOLUME (yd³), log"},
    {"3695", true, true, kComponents11, kAll11, kAis74, false, {}, "VOLUME (yd³), log"},
    {"37", false, true, kComponents10, kAll12, {}, false, {}, "COUNT"},
    {"3900", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3901", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3902", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3903", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3904", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3905", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3906", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3907", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3908", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3909", false, true, kComponents12, kAll13, kAis77, false, {}, "AMOUNT"},
    {"3910", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3911", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3912", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3913", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3914", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3915", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3916", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3917", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3918", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3919", false, true, kComponents13, kAll2, kAis79, false, {}, "AMOUNT"},
    {"3920", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3921", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3922", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3923", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3924", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3925", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3926", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3927", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3928", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3929", false, true, kComponents12, kAll14, kAis85, false, {}, "PRICE"},
    {"3930", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3931", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3932", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3933", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3934", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3935", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3936", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3937", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3938", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3939", false, true, kComponents13, kAll15, kAis91, false, {}, "PRICE"},
    {"3940", false, true, kComponents14, kAll16, kAis92, false, {}, "PRCNT OFF"},
    {"3941", false, true, kComponents14, kAll16, kAis92, false, {}, "PRCNT OFF"},
    {"3942", false, true, kComponents14, kAll16, kAis92, false, {}, "PRCNT OFF"},
    {"3943", false, true, kComponents14, kAll16, kAis92, false, {}, "PRCNT OFF"},
    {"3950", false, true, kComponents11, kAll15, kAis93, false, {}, "PRICE/UoM"},
    {"3951", false, true, kComponents11, kAll15, kAis93, false, {}, "PRICE/UoM"},
    {"3952", false, true, kComponents11, kAll15, kAis93, false, {}, "PRICE/UoM"},
    {"3953", false, true, kComponents11, kAll15, kAis93, false, {}, "PRICE/UoM"},
    {"3954", false, true, kComponents11, kAll15, kAis93, false, {}, "PRICE/UoM"},
    {"3955", false, true, kComponents11, kAll15, kAis93, false, {}, "PRICE/UoM"},
    {"400", false, true, kComponents6, {}, {}, false, {}, "ORDER NUMBER"},
    {"401", false, true, kComponents15, {}, {}, true, {}, "GINC"},
    {"402", false, true, kComponents16, {}, {}, true, {}, "GSIN"},
    {"403", false, true, kComponents6, kAll17, {}, false, {}, "ROUTE"},
    {"410", true, true, kComponents17, {}, {}, false, {}, "SHIP TO LOC"},
    {"411", true, true, kComponents17, {}, {}, false, {}, "BILL TO"},
    {"412", true, true, kComponents17, {}, {}, false, {}, "PURCHASE FROM"},
    {"413", true, true, kComponents17, {}, {}, false, {}, "SHIP FOR LOC"},
    {"414", true, true, kComponents17, {}, {}, true, kGroups19, "LOC No."},
    {"415", true, true, kComponents17, kAll2, {}, true, kGroups3, "PAY TO"},
    {"416", true, true, kComponents17, {}, {}, false, {}, "PROD/SERV LOC"},
    {"417", true, true, kComponents17, {}, {}, true, kGroups20, "PARTY"},
    {"420", false, true, kComponents2, {}, kAis97, false, {}, "SHIP TO POST"},
    {"421", false, true, kComponents18, {}, kAis99, false, {}, "SHIP TO POST"},
    {"422", false, true, kComponents19, kAll1, kAis100, false, {}, "ORIGIN"},
    {"423", false, true, kComponents20, kAll18, kAis100, false, {}, "COUNTRY - INITIAL PROCESS"},
    {"424", false, true, kComponents19, kAll18, kAis100, false, {}, "COUNTRY - PROCESS"},
    {"425", false, true, kComponents20, kAll18, kAis100, false, {}, "COUNTRY - DISASSEMBLY"},
    {"426", false, true, kComponents19, kAll18, {}, false, {}, "COUNTRY - FULL PROCESS"},
    {"427", false, true, kComponents21, kAll19, {}, false, {}, "ORIGIN SUBDIVISION"},
    {"4300", false, true, kComponents22, kAll17, {}, false, {}, "SHIP TO COMP"},
    {"4301", false, true, kComponents22, kAll17, {}, false, {}, "SHIP TO NAME"},
    {"4302", false, true, kComponents23, kAll17, {}, false, {}, "SHIP TO ADD1"},
    {"4303", false, true, kComponents23, kAll20, {}, false, {}, "SHIP TO ADD2"},
    {"4304", false, true, kComponents23, kAll17, {}, false, {}, "SHIP TO SUB"},
    {"4305", false, true, kComponents23, kAll17, {}, false, {}, "SHIP TO LOC"},
    {"4306", false, true, kComponents23, kAll17, {}, false, {}, "SHIP TO REG"},
    {"4307", false, true, kComponents24, kAll17, {}, false, {}, "SHIP TO COUNTRY"},
    {"4308", false, true, kComponents6, kAll17, {}, false, {}, "SHIP TO PHONE"},
    {"4309", false, true, kComponents25, kAll17, {}, false, {}, "SHIP TO GEO"},
    {"4310", false, true, kComponents22, kAll17, {}, false, {}, "RTN TO COMP"},
    {"4311", false, true, kComponents22, kAll17, {}, false, {}, "RTN TO NAME"},
    {"4312", false, true, kComponents23, kAll17, {}, false, {}, "RTN TO ADD1"},
    {"4313", false, true, kComponents23, kAll21, {}, false, {}, "RTN TO ADD2"},
    {"4314", false, true, kComponents23, kAll17, {}, false, {}, "RTN TO SUB"},
    {"4315", false, true, kComponents23, kAll17, {}, false, {}, "RTN TO LOC"},
    {"4316", false, true, kComponents23, kAll17, {}, false, {}, "RTN TO REG"},
    {"4317", false, true, kComponents24, kAll17, {}, false, {}, "RTN TO COUNTRY"},
    {"4318", false, true, kComponents2, kAll17, {}, false, {}, "RTN TO POST"},
    {"4319", false, true, kComponents6, kAll17, {}, false, {}, "RTN TO PHONE"},
    {"4320", false, true, kComponents22, kAll17, {}, false, {}, "SRV DESCRIPTION"},
    {"4321", false, true, kComponents26, kAll17, {}, false, {}, "DANGEROUS GOODS"},
    {"4322", false, true, kComponents26, kAll17, {}, false, {}, "AUTH TO LEAVE"},
    {"4323", false, true, kComponents26, kAll17, {}, false, {}, "SIG REQUIRED"},
    {"4324", false, true, kComponents27, kAll17, {}, false, {}, "NOT BEF DEL DT"},
    {"4325", false, true, kComponents27, kAll17, {}, false, {}, "NOT AFT DEL DT"},
    {"4326", false, true, kComponents28, kAll17, {}, false, {}, "REL DATE"},
    {"4330", false, true, kComponents29, kAll17, kAis114, false, {}, "MAX TEMP F."},
    {"4331", false, true, kComponents29, kAll17, kAis115, false, {}, "MAX TEMP C."},
    {"4332", false, true, kComponents29, kAll17, kAis116, false, {}, "MIN TEMP F."},
    {"4333", false, true, kComponents29, kAll17, kAis117, false, {}, "MIN TEMP C."},
    {"7001", false, true, kComponents30, kAll6, {}, false, {}, "NSN"},
    {"7002", false, true, kComponents6, kAll10, {}, false, {}, "MEAT CUT"},
    {"7003", false, true, kComponents31, kAll18, {}, false, {}, "EXPIRY TIME"},
    {"7004", false, true, kComponents32, kAll22, {}, false, {}, "ACTIVE POTENCY"},
    {"7005", false, true, kComponents33, kAll10, {}, false, {}, "CATCH AREA"},
    {"7006", false, true, kComponents28, kAll10, {}, false, {}, "FIRST FREEZE DATE"},
    {"7007", false, true, kComponents34, kAll10, {}, false, {}, "HARVEST DATE"},
    {"7008", false, true, kComponents21, kAll10, {}, false, {}, "AQUATIC SPECIES"},
    {"7009", false, true, kComponents35, kAll10, {}, false, {}, "FISHING GEAR TYPE"},
    {"7010", false, true, kComponents36, kAll18, {}, false, {}, "PROD METHOD"},
    {"7011", false, true, kComponents37, kAll18, {}, false, {}, "TEST BY DATE"},
    {"7020", false, true, kComponents2, kAll23, {}, false, {}, "REFURB LOT"},
    {"7021", false, true, kComponents2, kAll4, {}, false, {}, "FUNC STAT"},
    {"7022", false, true, kComponents2, kAll24, {}, false, {}, "REV STAT"},
    {"7023", false, true, kComponents15, {}, {}, false, {}, "GIAI - ASSEMBLY"},
    {"7030", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 0"},
    {"7031", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 1"},
    {"7032", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 2"},
    {"7033", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 3"},
    {"7034", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 4"},
    {"7035", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 5"},
    {"7036", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 6"},
    {"7037", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 7"},
    {"7038", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 8"},
    {"7039", false, true, kComponents38, kAll10, {}, false, {}, "PROCESSOR # 9"},
    {"7040", false, false, kComponents39, {}, {}, false, {}, "UIC+EXT"},
    {"7041", false, false, kComponents40, kAll17, {}, false, {}, "UFRGT UNIT TYPE"},
    {"710", false, true, kComponents2, kAll5, {}, false, {}, "NHRN PZN"},
    {"711", false, true, kComponents2, kAll5, {}, false, {}, "NHRN CIP"},
    {"712", false, true, kComponents2, kAll5, {}, false, {}, "NHRN CN"},
    {"713", false, true, kComponents2, kAll5, {}, false, {}, "NHRN DRN"},
    {"714", false, true, kComponents2, kAll5, {}, false, {}, "NHRN AIM"},
    {"715", false, true, kComponents2, kAll5, {}, false, {}, "NHRN NDC"},
    {"716", false, true, kComponents2, kAll5, {}, false, {}, "NHRN AIC"},
    {"717", false, true, kComponents2, kAll5, {}, false, {}, "NHRN SRN"},
    {"7230", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 1"},
    {"7231", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 2"},
    {"7232", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 3"},
    {"7233", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 4"},
    {"7234", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 5"},
    {"7235", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 6"},
    {"7236", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 7"},
    {"7237", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 8"},
    {"7238", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 9"},
    {"7239", false, true, kComponents41, kAll25, {}, false, {}, "CERT # 10"},
    {"7240", false, true, kComponents2, kAll26, kAis9, false, {}, "PROTOCOL"},
    {"7241", false, true, kComponents42, kAll27, {}, false, {}, "AIDC MEDIA TYPE"},
    {"7242", false, true, kComponents43, kAll27, {}, false, {}, "VCN"},
    {"7250", false, true, kComponents44, kAll28, kAis134, false, {}, "DOB"},
    {"7251", false, true, kComponents45, kAll28, kAis135, false, {}, "DOB TIME"},
    {"7252", false, true, kComponents46, kAll28, {}, false, {}, "BIO SEX"},
    {"7253", false, true, kComponents47, kAll27, kAis137, false, {}, "FAMILY NAME"},
    {"7254", false, true, kComponents47, kAll27, kAis137, false, {}, "GIVEN NAME"},
    {"7255", false, true, kComponents35, kAll27, kAis137, false, {}, "SUFFIX"},
    {"7256", false, true, kComponents48, kAll27, {}, false, {}, "FULL NAME"},
    {"7257", false, true, kComponents23, kAll28, {}, false, {}, "PERSON ADDR"},
    {"7258", false, true, kComponents49, kAll29, {}, false, {}, "BIRTH SEQUENCE"},
    {"7259", false, true, kComponents47, kAll28, kAis140, false, {}, "BABY"},
    {"8001", false, true, kComponents50, kAll5, {}, false, {}, "DIMENSIONS"},
    {"8002", false, true, kComponents2, {}, {}, false, {}, "CMT No."},
    {"8003", false, true, kComponents51, {}, {}, true, {}, "GRAI"},
    {"8004", false, true, kComponents15, {}, {}, true, kGroups20, "GIAI"},
    {"8005", false, true, kComponents11, kAll10, {}, false, {}, "PRICE PER UNIT"},
    {"8006", false, true, kComponents52, {}, kAis145, true, kGroups33, "ITIP"},
    {"8007", false, true, kComponents53, kAll30, {}, false, {}, "IBAN"},
    {"8008", false, true, kComponents54, kAll18, {}, false, {}, "PROD TIME"},
    {"8009", false, true, kComponents55, kAll31, {}, false, {}, "OPTSEN"},
    {"8010", false, true, kComponents56, {}, {}, true, kGroups36, "CPID"},
    {"8011", false, false, kComponents57, kAll32, {}, false, {}, "CPID SERIAL"},
    {"8012", false, true, kComponents2, kAll4, {}, false, {}, "VERSION"},
    {"8013", false, true, kComponents58, {}, {}, true, {}, "GMN"},
    {"8014", false, false, kComponents59, kAll5, {}, false, {}, "MUDI"},
    {"8017", false, true, kComponents60, {}, kAis132, true, kGroups38, "GSRN - PROVIDER"},
    {"8018", false, true, kComponents60, {}, kAis131, true, kGroups38, "GSRN - RECIPIENT"},
    {"8019", false, false, kComponents61, kAll27, {}, false, {}, "SRIN"},
    {"8020", false, false, kComponents43, kAll30, {}, false, {}, "REF No."},
    {"8026", false, true, kComponents52, kAll0, kAis157, false, {}, "ITIP CONTENT"},
    {"8030", false, true, kComponents62, kAll33, {}, false, {}, "DIGSIG"},
    {"8040", false, false, kComponents63, kAll34, {}, false, {}, "IMEI"},
    {"8041", false, false, kComponents63, kAll35, {}, false, {}, "IMEI2"},
    {"8042", false, false, kComponents64, kAll35, {}, false, {}, "ESIM"},
    {"8043", false, false, kComponents65, kAll35, {}, false, {}, "PSIM"},
    {"8110", false, true, kComponents66, {}, {}, false, {}, ""},
    {"8111", false, true, kComponents14, kAll16, {}, false, {}, "POINTS"},
    {"8112", false, true, kComponents67, {}, {}, false, {}, ""},
    {"8200", false, false, kComponents68, kAll5, {}, false, {}, "PRODUCT URL"},
    {"90", false, true, kComponents6, {}, {}, false, {}, "INTERNAL"},
    {"91", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"92", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"93", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"94", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"95", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"96", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"97", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"98", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
    {"99", false, true, kComponents69, {}, {}, false, {}, "INTERNAL"},
}};

} // namespace

std::span<const AiEntry> dictionary() { return kEntries; }

const AiEntry* findAi(std::string_view ai)
{
    const auto* found = std::lower_bound(kEntries.begin(), kEntries.end(), ai,
                                         [](const AiEntry& e, std::string_view a) { return e.ai < a; });
    return found != kEntries.end() && found->ai == ai ? &*found : nullptr;
}

} // namespace larkspan::gs1
