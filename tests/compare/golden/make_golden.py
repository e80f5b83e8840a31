#!/usr/bin/env python3
"""Writes the reference section MainFormReferenceTest expects at the end of a
report saved from the window: typed out here, encoded by Python's cp1251.

The frame shows x = 0.4476, y = 0.4074 (u' 0.2560, v' 0.5243 as it sends
them) and the reference is the same chromaticity "xy:0.4476,0.4074":
u' = 4x / (-2x + 12y + 3) = 1.7904 / 6.9936 = 0.25601,
v' = 9y / (-2x + 12y + 3) = 3.6666 / 6.9936 = 0.52428, 0.00002 from the
frame's. CCT: the nearest point of the Planckian locus in CIE 1960 u, v,
found by a direct search over Planck's law (c2 = 1.4388e-2 m K) summed with
the 1 nm CIE 1931 functions: 2854.8 K, written 2855.
"""

T = "\t"

lines = [
    "",
    "Reference:" + T + "xy:0.4476,0.4074",
    "x =" + T + "0.4476",
    "y =" + T + "0.4074",
    "u' =" + T + "0.2560",
    "v' =" + T + "0.5243",
    "Tcc =" + T + "2855 " + T + "K",
    "Differences (test - reference):",
    "dx =" + T + "0.0000",
    "dy =" + T + "0.0000",
    "du'v' =" + T + "0.0000",
    "dTcc =" + T + "0 " + T + "K",
    "dTcc =" + T + "0.0 " + T + "%",
    "dDuv =" + T + "0.0000",
    "Photometric ratio =" + T + "NaN",
    "Largest deviation of the spectral ratio =" + T + "NaN",
    "SSI =" + T + "NaN",
    "Tolerance:" + T + "du'v' <= 0.0050",
    "Result:" + T + "pass",
]

with open("window_reference_section.txt", "wb") as f:
    f.write("".join(line + "\r\n" for line in lines).encode("cp1251"))
