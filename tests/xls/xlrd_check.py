#!/usr/bin/env python3
"""Checks a workbook with xlrd and olefile, readers independent of ours.

Usage: xlrd_check.py WORKBOOK.xls EXPECTED.json [WORKBOOK.xls EXPECTED.json ...]
       xlrd_check.py --serve: the same for each line read, its paths separated by tabs,
       answering each with one line ("ok" or the first difference), until the input ends.
       Only answers reach the standard output: whatever the readers print goes to the
       standard error, so that each request gets exactly one line.
EXPECTED.json: [{"name": sheet name, "rows": [[cell text, ...], ...] or null}, ...]
Cells compare as texts (numbers and dates in the General form, TRUE/FALSE, error
texts); empty cells at the end of a row and empty rows at the end of a sheet
are ignored. olefile opens the file first, refusing any fault of its container
that the format names incorrect, and reads the workbook stream whole. Prints
the first difference and exits 1 when they differ."""
import json
import os
import sys

import olefile
import xlrd


def text(cell):
    if cell.ctype in (xlrd.XL_CELL_NUMBER, xlrd.XL_CELL_DATE):
        v = cell.value
        if v == int(v) and abs(v) < 1e15:
            return '%d' % v
        return '%.15g' % v
    if cell.ctype == xlrd.XL_CELL_BOOLEAN:
        return 'TRUE' if cell.value else 'FALSE'
    if cell.ctype == xlrd.XL_CELL_ERROR:
        return xlrd.error_text_from_code.get(cell.value, '#N/A')
    if cell.ctype in (xlrd.XL_CELL_EMPTY, xlrd.XL_CELL_BLANK):
        return ''
    return cell.value


def trimmed(rows):
    rows = [list(r) for r in rows]
    for r in rows:
        while r and r[-1] == '':
            r.pop()
    while rows and not rows[-1]:
        rows.pop()
    return rows


def check_container(workbook):
    ole = olefile.OleFileIO(workbook, raise_defects=olefile.DEFECT_INCORRECT)
    try:
        ole.openstream('Workbook').read()
    finally:
        ole.close()


def check(workbook, expected_json):
    check_container(workbook)
    # xlrd prints its warnings to its log, the standard output unless told otherwise.
    book = xlrd.open_workbook(workbook, logfile=sys.stderr)
    with open(expected_json, encoding='utf-8') as f:
        expected = json.load(f)
    actual = [{'name': s.name,
               'rows': trimmed([[text(s.cell(r, c)) for c in range(s.ncols)] for r in range(s.nrows)])}
              for s in book.sheets()]
    if [s['name'] for s in actual] != [s['name'] for s in expected]:
        return 'sheets differ: %r against %r' % ([s['name'] for s in actual], [s['name'] for s in expected])
    for a, e in zip(actual, expected):
        if e['rows'] is None:
            continue
        erows = trimmed(e['rows'])
        if len(a['rows']) != len(erows):
            return 'sheet %r: %d rows against %d expected' % (a['name'], len(a['rows']), len(erows))
        for i, (ar, er) in enumerate(zip(a['rows'], erows)):
            if ar != er:
                for c in range(max(len(ar), len(er))):
                    x = ar[c] if c < len(ar) else None
                    y = er[c] if c < len(er) else None
                    if x != y:
                        return 'sheet %r row %d column %d: %r against %r expected' % (
                            a['name'], i + 1, c + 1, (x or '')[:80], (y or '')[:80])
    return None


def first_fault(args):
    for workbook, expected_json in zip(args[0::2], args[1::2]):
        try:
            fault = check(workbook, expected_json)
        except Exception as e:  # xlrd or olefile refuses the file
            fault = '%s: %s' % (type(e).__name__, e)
        if fault:
            return '%s: %s' % (workbook, fault)
    return None


def main():
    if sys.argv[1:] == ['--serve']:
        # The answers keep the standard output to themselves: anything else written there,
        # by Python or below it, goes to the standard error.
        answers = os.fdopen(os.dup(1), 'w', encoding='utf-8')
        os.dup2(2, 1)
        sys.stdout = sys.stderr
        for line in sys.stdin:
            fault = first_fault(line.rstrip('\n').split('\t'))
            answers.write((fault.replace('\n', ' ').replace('\r', ' ') if fault else 'ok') + '\n')
            answers.flush()
        return 0
    fault = first_fault(sys.argv[1:])
    if fault:
        print(fault)
        return 1
    print('xlrd and olefile agree: %d workbook(s)' % (len(sys.argv[1:]) // 2))
    return 0


if __name__ == '__main__':
    sys.exit(main())
