"""Writes the alcohol estimate sheet (Widmark's formula) to the path given as the only argument."""
import sys

import xlwt

WARNING = ("Tento odhad nikdy neprokazuje, že je někdo způsobilý řídit. Skutečná hladina může být výrazně vyšší "
           "a klesat pomaleji. Pokud jste pili, neřiďte.")
DRINKS = [("Pivo 10°", 500, 4.2), ("Pivo 12°", 500, 5.2), ("Víno", 200, 12.5), ("Likér", 40, 25), ("Destilát", 40, 40)]
FIRST_DRINK_ROW = 10
ETHANOL_DENSITY = "0.789"
SLOW_ELIMINATION = "0.1"  # per mille an hour, the cautious end of the usual range

title = xlwt.easyxf("font: bold on, height 320")
warning = xlwt.easyxf("font: bold on, colour red; align: wrap on, vert top")
heading = xlwt.easyxf("font: bold on; borders: bottom thin")
entry = xlwt.easyxf("pattern: pattern solid, fore_colour light_yellow")
result = xlwt.easyxf("font: bold on", num_format_str="0.00")

book = xlwt.Workbook(encoding="utf-8")
sheet = book.add_sheet("Alkoholmetr")
for column, width in enumerate([48, 14, 14, 14, 14]):
    sheet.col(column).width = 256 * width

sheet.write(0, 0, "Orientační odhad alkoholu v krvi", title)
sheet.write_merge(1, 3, 0, 4, WARNING, warning)
for row, (label, value) in enumerate([("Hmotnost (kg)", 80), ("Pohlaví (M nebo Ž)", "M"),
                                      ("Hodin od posledního nápoje", 0)], start=4):
    sheet.write(row, 0, label)
    sheet.write(row, 1, value, entry)

for column, label in enumerate(["Nápoj (vyplňte žlutá pole)", "Počet", "Objem (ml)", "Alkohol (%)", "Alkohol (g)"]):
    sheet.write(FIRST_DRINK_ROW - 2, column, label, heading)
for line, (name, volume, strength) in enumerate(DRINKS, start=FIRST_DRINK_ROW):
    sheet.write(line - 1, 0, name)
    for column, value in enumerate([0, volume, strength], start=1):
        sheet.write(line - 1, column, value, entry)
    sheet.write(line - 1, 4, xlwt.Formula(f"B{line}*C{line}*D{line}/100*{ETHANOL_DENSITY}"), result)

last = FIRST_DRINK_ROW + len(DRINKS) - 1
for row, (label, formula) in enumerate([
        ("Nejvyšší odhadovaná hladina (‰)", f'IF(B5>0;SUM(E{FIRST_DRINK_ROW}:E{last})/(B5*IF(B6="M";0.68;0.55));0)'),
        ("Odhadovaná hladina nyní (‰)", f"MAX(0;B{last + 2}-{SLOW_ELIMINATION}*B7)"),
        ("Odbourávání může trvat ještě (hodin), i déle", f"B{last + 3}/{SLOW_ELIMINATION}")], start=last + 1):
    sheet.write(row, 0, label)
    sheet.write(row, 1, xlwt.Formula(formula), result)

book.save(sys.argv[1])
