#!/usr/bin/env python3
"""Writes the expected report files of MeasurementReportTest.

The lines are typed out here from the report's line table, independently of
the program's formatter and encoder; Python's cp1251 codec does the encoding.
Run it from this folder after changing a case on purpose, then read the diff.
"""

T = "\t"


def spectrum(sep):
    lines = ["nm" + T + "relative"]
    for i in range(61):
        wl = "%.1f" % (380 + 6.5 * i)
        value = "%.4f" % ((i % 8) * 0.125)
        lines.append(wl.replace(".", sep) + T + value.replace(".", sep))
    return lines


def write(name, lines):
    data = "".join(line + "\r\n" for line in lines).encode("cp1251")
    with open(name, "wb") as f:
        f.write(data)


CRI_ENG = [
    "CIE 1931 RGB, Ref.White:E, Ad.Metod:None, Gamma: 2,2",
    "General CRI: Ra = " + T + "85, Avarage from all: Rall = " + T + "80",
    "Special CRI:91,92,93,94,95,96,97,98,99,100,81,82,83,84,-5",
]

# English, point, luminance, spectrum view.
ENG_POINT_LUMINANCE = [
    "Date:" + T + "Time:",
    "05.03.2024  г." + T + "14:07:09",
] + CRI_ENG + [
    "Trastimulus values:",
    "X =" + T + "1234",
    "Y =" + T + "1300",
    "Z =" + T + "987",
    "R =" + T + "123",
    "G =" + T + "-3",
    "B =" + T + "235",
    "Chromaticity coordinates:",
    "x =" + T + "0.346",
    "y =" + T + "0.359",
    "u' =" + T + "0.209",
    "v' =" + T + "0.488",
    "r =" + T + "0.334",
    "g =" + T + "0.333",
    "Luminance:",
    "L =" + T + "123.4 " + T + "cd/m^2",
    "L =" + T + "36.0 " + T + "fL",
    "",
    "Correlated colour temperature:",
    "Tcc =" + T + "5003 " + T + "К",
    "Dominant wavelength:",
    "l =" + T + "578 " + T + "nm",
    "Excitation purity:",
    "pe =" + T + "0.123",
    "Spectrum of radiation:",
] + spectrum(".")
write("eng_point_luminance.txt", ENG_POINT_LUMINANCE)

# Russian, comma, 12 345 cd/m² shown as 12,3 kcd/m², spectrum view.
write("rus_comma_kilo_luminance.txt", [
    "Date:" + T + "Time:",
    "05.03.2024  г." + T + "14:07:09",
    "sRGB, Ref.White:D65, Ad.Metod:Bradford, Gamma: 2,2",
    "General CRI: Ra = " + T + "85, Avarage from all: Rall = " + T + "80",
    "Special CRI:91,92,93,94,95,96,97,98,99,100,81,82,83,84,-5",
    "Координаты цвета:",
    "X =" + T + "1234",
    "Y =" + T + "1300",
    "Z =" + T + "987",
    "R =" + T + "123",
    "G =" + T + "-3",
    "B =" + T + "235",
    "Координаты цветности:",
    "x =" + T + "0,346",
    "y =" + T + "0,359",
    "u' =" + T + "0,209",
    "v' =" + T + "0,488",
    "r =" + T + "0,334",
    "g =" + T + "0,333",
    "Яркость:",
    "L =" + T + "12,3 " + T + "ккд/м^2",
    "L =" + T + "3603,1 " + T + "fL",
    "",
    "Коррелированная цветовая температура:",
    "Тц =" + T + "5003 " + T + "К",
    "Доминантная длина волны:",
    "l =" + T + "578 " + T + "нм",
    "Чистота цвета:",
    "pe =" + T + "0,123",
    "Спектр излучения:",
] + spectrum(","))

# English, point, illuminance, text view, no temperature: ends at line 29.
write("eng_illuminance_text_mode.txt", [
    "Date:" + T + "Time:",
    "05.03.2024  г." + T + "14:07:09",
] + CRI_ENG + [
    "Trastimulus values:",
    "X =" + T + "1234",
    "Y =" + T + "1300",
    "Z =" + T + "987",
    "R =" + T + "123",
    "G =" + T + "-3",
    "B =" + T + "235",
    "Chromaticity coordinates:",
    "x =" + T + "0.346",
    "y =" + T + "0.359",
    "u' =" + T + "0.209",
    "v' =" + T + "0.488",
    "r =" + T + "0.334",
    "g =" + T + "0.333",
    "Illuminance:",
    "E =" + T + "456.7 " + T + "lx",
    "E =" + T + "42.4 " + T + "fc",
    "",
    "Correlated colour temperature:",
    "The meaning is not defined...",
    "Dominant wavelength:",
    "l =" + T + "578 " + T + "nm",
    "Excitation purity:",
    "pe =" + T + "0.123",
])

# Russian, comma, luminous flux (two empty lines), a complementary wavelength
# below zero, text view.
RUS_COMMA_FLUX = [
    "Date:" + T + "Time:",
    "05.03.2024  г." + T + "14:07:09",
    "CIE 1931 RGB, Ref.White:E, Ad.Metod:None, Gamma: 2,2",
    "General CRI: Ra = " + T + "85, Avarage from all: Rall = " + T + "80",
    "Special CRI:91,92,93,94,95,96,97,98,99,100,81,82,83,84,-5",
    "Координаты цвета:",
    "X =" + T + "1234",
    "Y =" + T + "1300",
    "Z =" + T + "987",
    "R =" + T + "123",
    "G =" + T + "-3",
    "B =" + T + "235",
    "Координаты цветности:",
    "x =" + T + "0,346",
    "y =" + T + "0,359",
    "u' =" + T + "0,209",
    "v' =" + T + "0,488",
    "r =" + T + "0,334",
    "g =" + T + "0,333",
    "Полный световой поток:",
    "F =" + T + "1500,0 " + T + "млм",
    "",
    "",
    "Коррелированная цветовая температура:",
    "Тц =" + T + "5003 " + T + "К",
    "Дополнительная длина волны:",
    "l =" + T + "-520 " + T + "нм",
    "Чистота цвета:",
    "pe =" + T + "0,123",
]
write("rus_comma_flux_complementary.txt", RUS_COMMA_FLUX)

# Before any frame: the start-up state of the window, English, point.
write("before_any_frame.txt", [
    "Date:" + T + "Time:",
    "05.03.2024  г." + T + "14:07:09",
    "CIE 1931 RGB, Ref.White:E, Ad.Metod:None, Gamma: 2,2",
    "General CRI: Ra = " + T + "0, Avarage from all: Rall = " + T + "0",
    "Special CRI:0,0,0,0,0,0,0,0,0,0,0,0,0,0,0",
    "Trastimulus values:",
    "X =" + T + "0",
    "Y =" + T + "0",
    "Z =" + T + "0",
    "R =" + T + "0",
    "G =" + T + "0",
    "B =" + T + "0",
    "Chromaticity coordinates:",
    "x =" + T + "0.000",
    "y =" + T + "0.000",
    "u' =" + T + "0.000",
    "v' =" + T + "0.000",
    "r =" + T + "0.000",
    "g =" + T + "0.000",
    "Luminance:",
    "L =" + T + "0.0 " + T + "cd/m^2",
    "L =" + T + "0.0 " + T + "fL",
    "",
    "Correlated colour temperature:",
    "The meaning is not defined...",
    "Dominant wavelength:",
    "l =" + T + "0 " + T + "nm",
    "Excitation purity:",
    "pe =" + T + "0.000",
    "Spectrum of radiation:",
    "nm" + T + "relative",
] + ["0.0" + T + "0.0000"] * 61)

# The English luminance report compared with D65: an empty line, then the
# reference section. Rounded by hand: 0.03298 -> 0.0330, -1501.4 K -> -1501,
# -23.08 % -> -23.1, -0.2346 -> -0.235, SSI 87.4 -> 87; a circle of 0.005
# and the white area of GOST R 53784, the circle missed.
write("eng_point_luminance_reference.txt", ENG_POINT_LUMINANCE + [
    "",
    "Reference:" + T + "illuminant:D65",
    "x =" + T + "0.3127",
    "y =" + T + "0.3290",
    "u' =" + T + "0.1978",
    "v' =" + T + "0.4683",
    "Tcc =" + T + "6504 " + T + "K",
    "Differences (test - reference):",
    "dx =" + T + "0.0330",
    "dy =" + T + "0.0295",
    "du'v' =" + T + "0.0211",
    "dTcc =" + T + "-1501 " + T + "K",
    "dTcc =" + T + "-23.1 " + T + "%",
    "dDuv =" + T + "0.0035",
    "Photometric ratio =" + T + "NaN",
    "Largest deviation of the spectral ratio =" + T + "-0.235 " + T + "562.5 nm",
    "SSI =" + T + "87",
    "Tolerance:" + T + "du'v' <= 0.0050; GOST R 53784: white",
    "Result:" + T + "fail",
])

# The Russian flux report against a frame taken earlier: comma, no CCT of
# the reference, the same quantity (a ratio), no spectra, no tolerance.
# x 0.25, y 0.6: u' = 4x / (-2x + 12y + 3) = 1 / 9.7, v' = 5.4 / 9.7; the
# test's u' 0.2092, v' 0.4881 lie 0.12636 from it.
write("rus_comma_flux_reference.txt", RUS_COMMA_FLUX + [
    "",
    "Эталон:" + T + "кадр 05.03.2024 13:50:00",
    "x =" + T + "0,2500",
    "y =" + T + "0,6000",
    "u' =" + T + "0,1031",
    "v' =" + T + "0,5567",
    "Тц =" + T + "NaN " + T + "K",
    "Разности (измерение - эталон):",
    "dx =" + T + "0,0957",
    "dy =" + T + "-0,2415",
    "du'v' =" + T + "0,1264",
    "dТц =" + T + "NaN " + T + "K",
    "dТц =" + T + "NaN " + T + "%",
    "dDuv =" + T + "NaN",
    "Отношение фотометрических величин =" + T + "1,250",
    "Наибольшее отклонение спектрального отношения =" + T + "NaN",
    "SSI =" + T + "NaN",
    "Допуск:" + T + "нет",
    "Результат:" + T + "не оценен",
])
