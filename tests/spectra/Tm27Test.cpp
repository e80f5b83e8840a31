// IES TM-27-14 spectral data files: read as other tools write them, written
// as the standard lays them out (the expected bytes are written out here).
#include <gtest/gtest.h>

#include "spectra/SpectrumFile.h"
#include "spectra/SpectrumTestSupport.h"

namespace chromalyst::spectra {
namespace {

using testing::ExpectRefusals;

// Beyond what the comment above names, a value padded with spaces is trimmed and &amp; is
// unescaped. All four Header fields and the three distribution properties must come back.
TEST(Tm27, ReadsElementsInAnyOrderUnderAnyPrefix) {
  // A prefix bound to the short URI that files in the wild declare, the
  // distribution before the header, and TRUE in capitals.
  const std::string file =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<ies:IESTM2714 xmlns:ies=\"iestm2714\" version=\"1.0\">\n"
      "  <ies:SpectralDistribution>\n"
      "    <ies:SpectralData wavelength=\"380\">0.1</ies:SpectralData>\n"
      "    <ies:SpectralData wavelength=\"382.5\"> 0.25 </ies:SpectralData>\n"
      "    <ies:BandwidthCorrected>TRUE</ies:BandwidthCorrected>\n"
      "    <ies:SpectralQuantity>irradiance</ies:SpectralQuantity>\n"
      "    <ies:BandwidthFWHM>2.5</ies:BandwidthFWHM>\n"
      "  </ies:SpectralDistribution>\n"
      "  <ies:Header>\n"
      "    <ies:Comments>second run</ies:Comments>\n"
      "    <ies:Description>Lamp &amp; shade</ies:Description>\n"
      "    <ies:Manufacturer>Orvex</ies:Manufacturer>\n"
      "    <ies:DocumentCreationDate>2024-05-03</ies:DocumentCreationDate>\n"
      "  </ies:Header>\n"
      "</ies:IESTM2714>\n";
  const SpectralDocument d = ParseTm27(file, "a.spdx");
  EXPECT_EQ(d.header.description, "Lamp & shade");
  EXPECT_EQ(d.header.manufacturer, "Orvex");
  EXPECT_EQ(d.header.comments, "second run");
  EXPECT_EQ(d.header.documentCreationDate, "2024-05-03");
  EXPECT_EQ(d.spectralQuantity, "irradiance");
  EXPECT_EQ(d.bandwidthFwhm, 2.5);
  EXPECT_EQ(d.bandwidthCorrected, true);
  EXPECT_EQ(d.spectrum.wavelengths, (std::vector<double>{380, 382.5}));
  EXPECT_EQ(d.spectrum.values, (std::vector<double>{0.1, 0.25}));

  // The same content found by ParseSpectrumText, whatever the name says; the
  // default namespace with the full URI reads the same.
  const LoadedSpectrum loaded = ParseSpectrumText(file, "a.csv");
  // The content decides the format even under a ".csv" name, and the title is the Description.
  EXPECT_EQ(loaded.format, SpectralFormat::Tm27);
  EXPECT_EQ(loaded.title, "Lamp & shade");
  // Here the namespace is the default one with the full URI, bytes come before the root element,
  // and BandwidthCorrected is written "False". With no SpectralQuantity the quantity is
  // "relative", and with no Description the title is the file name's stem, "bare".
  const LoadedSpectrum bare = ParseSpectrumText(
      "\xEF\xBB\xBF<IESTM2714 xmlns=\"http://www.ies.org/iestm2714\"><SpectralDistribution>"
      "<SpectralData wavelength=\"500\">1</SpectralData>"
      "<SpectralData wavelength=\"600\">1</SpectralData>"
      "<BandwidthCorrected>False</BandwidthCorrected>"
      "</SpectralDistribution></IESTM2714>",
      "dir/bare.spdx");
  EXPECT_EQ(bare.document.spectrum.size(), 2u);
  EXPECT_EQ(bare.document.bandwidthCorrected, false);
  EXPECT_EQ(bare.document.spectralQuantity, "relative");
  EXPECT_EQ(bare.title, "bare");

  // Saved as UTF-16 by a Windows editor.
  std::string utf16 = "\xFF\xFE";
  // After the two leading bytes, each character is followed by a zero byte. The parser must turn
  // this back into single bytes before it can find the values 1 and 2.
  for (char c :
       std::string("<?xml version=\"1.0\" encoding=\"UTF-16\"?><IESTM2714>"
                   "<SpectralDistribution><SpectralData wavelength=\"500\">1</SpectralData>"
                   "<SpectralData wavelength=\"600\">2</SpectralData>"
                   "</SpectralDistribution></IESTM2714>")) {
    utf16 += c;
    utf16 += '\0';
  }
  EXPECT_EQ(ParseSpectrumText(utf16, "w.spdx").document.spectrum.values,
            (std::vector<double>{1, 2}));
}

TEST(Tm27, RefusesWithTheLine) {
  const std::string head = "<IESTM2714>\n<SpectralDistribution>\n";
  const std::string tail = "</SpectralDistribution>\n</IESTM2714>\n";
  const std::string point380 = "<SpectralData wavelength=\"380\">1</SpectralData>\n";
  ExpectRefusals({
      {head + tail, "t: line 4: the file holds no spectral data"},
      {"<IESTM2714><Header/></IESTM2714>", "t: line 1: the file holds no spectral data"},
      {head + point380 + "<SpectralData wavelength=\"370\">1</SpectralData>\n" + tail,
       "t: line 4: the wavelengths must ascend"},
      {head + point380 + "<SpectralData>1</SpectralData>\n" + tail,
       "t: line 4: SpectralData has no wavelength"},
      {head + point380 + "<SpectralData wavelength=\"390\">one</SpectralData>\n" + tail,
       "t: line 4: the value 'one' is no number"},
      {head + point380 + "<SpectralData wavelength=\"390\">1e308</SpectralData>\n" + tail,
       "t: line 4: the value is too large", true},
      {head + point380 + "<SpectralData wavelength=\"390\">INF</SpectralData>\n" + tail,
       "t: line 4: the value is not a finite number"},
      {head + "<BandwidthCorrected>yes</BandwidthCorrected>\n" + tail,
       "t: line 3: BandwidthCorrected is 'yes', not true or false"},
      {"<html>\n<body/></html>",
       "t: line 1: not an IES TM-27 spectral data file (its first element is 'html')"},
      {head + point380, "t: line 4: no element found"},
      {head + point380 + "<SpectralData wavelength=\"390\">1</SpectralData>\n" + tail +
           "<!-- the file was cut -->\n<IESTM2714>",
       "t: line 8: junk after document element"},
  });
}

// The writer puts Header fields in its own order, Manufacturer before Description whatever order
// they were set in. It escapes <, >, & and the double quote, and replaces the invalid byte with
// the three bytes shown in expected and the bell with a space. Valid multibyte text is kept, and
// numbers are written as short as they read back, such as 1e-05.
TEST(Tm27, WritesTheStandardLayout) {
  SpectralDocument d;
  d.header.description = "Lamp <A> & \"B\"";
  d.header.documentCreator = "Chromalyst 3.0";
  d.header.documentCreationDate = "2024-05-03T14:07:09Z";
  d.header.manufacturer = "Orvex";
  d.header.comments = "bad byte \xFF, bell \x07, \xD0\x9B\xD0\xB0\xD0\xBC\xD0\xBF\xD0\xB0";
  d.spectralQuantity = "irradiance";
  d.bandwidthFwhm = 2.5;
  d.bandwidthCorrected = false;
  // The first list is the wavelengths, the second the values.
  d.spectrum = {{380, 382.5}, {0.1, 1e-05}};
  const std::string expected =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<IESTM2714 xmlns=\"http://www.ies.org/iestm2714\" version=\"1.0\">\n"
      "  <Header>\n"
      "    <Manufacturer>Orvex</Manufacturer>\n"
      "    <Description>Lamp &lt;A&gt; &amp; &quot;B&quot;</Description>\n"
      "    <DocumentCreator>Chromalyst 3.0</DocumentCreator>\n"
      "    <DocumentCreationDate>2024-05-03T14:07:09Z</DocumentCreationDate>\n"
      "    <Comments>bad byte \xEF\xBF\xBD, bell  , \xD0\x9B\xD0\xB0\xD0\xBC\xD0\xBF\xD0\xB0"
      "</Comments>\n"
      "  </Header>\n"
      "  <SpectralDistribution>\n"
      "    <SpectralQuantity>irradiance</SpectralQuantity>\n"
      "    <BandwidthFWHM>2.5</BandwidthFWHM>\n"
      "    <BandwidthCorrected>false</BandwidthCorrected>\n"
      "    <SpectralData wavelength=\"380\">0.1</SpectralData>\n"
      "    <SpectralData wavelength=\"382.5\">1e-05</SpectralData>\n"
      "  </SpectralDistribution>\n"
      "</IESTM2714>\n";
  const std::string written = WriteTm27(d);
  EXPECT_EQ(written, expected);

  // A replaced byte cannot be restored, so the comments are set to what was written before the
  // read-back is compared with them.
  d.header.comments = "bad byte \xEF\xBF\xBD, bell  , \xD0\x9B\xD0\xB0\xD0\xBC\xD0\xBF\xD0\xB0";
  const SpectralDocument back = ParseTm27(written, "back.spdx");
  EXPECT_EQ(back.header.description, d.header.description);
  EXPECT_EQ(back.header.comments, d.header.comments);
  EXPECT_EQ(back.bandwidthCorrected, false);
  EXPECT_EQ(back.spectrum.wavelengths, d.spectrum.wavelengths);
  EXPECT_EQ(back.spectrum.values, d.spectrum.values);
}

}  // namespace
}  // namespace chromalyst::spectra
