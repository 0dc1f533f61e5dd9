#!/usr/bin/env python3
"""Writes src/forms/form1.ui, the band table's form: 31 like columns are
easier to keep right generated than by hand in Designer."""
import os
from xml.sax.saxutils import escape

BANDS = 31


def font(family, size=None, weight=None):
    out = ['<font>', '<family>%s</family>' % family]
    if size is not None:
        out.append('<pointsize>%d</pointsize>' % size)
    if weight is not None:
        out.append('<weight>%d</weight>' % weight)
        out.append('<bold>false</bold>')
    out.append('</font>')
    return ''.join(out)


def prop(name, inner):
    return '<property name="%s">%s</property>' % (name, inner)


def string(text, notr=False):
    return '<string%s>%s</string>' % (' notr="true"' if notr else '', escape(text))


def item(row, col, body):
    return '<item row="%d" column="%d">%s</item>' % (row, col, body)


def header_label(name, text, row):
    return item(row, 0, ''.join([
        '<widget class="QLabel" name="%s">' % name,
        prop('font', font('微软雅黑', 9, 50)),
        prop('styleSheet', string('color:#D0D0D0;', notr=True)),
        prop('text', string(text)),
        prop('alignment', '<set>Qt::AlignLeading|Qt::AlignLeft|Qt::AlignVCenter</set>'),
        '</widget>']))


def band_label(band):
    n = band + 1
    return item(0, n, ''.join([
        '<widget class="QLabel" name="label%d">' % n,
        prop('minimumSize', '<size><width>0</width><height>17</height></size>'),
        prop('font', font('微软雅黑', 10)),
        prop('styleSheet', string('color:#D0D0D0;', notr=True)),
        prop('text', string(str(n), notr=True)),
        prop('alignment', '<set>Qt::AlignCenter</set>'),
        '</widget>']))


def band_edit(kind, row, band):
    n = band + 1
    return item(row, n, ''.join([
        '<widget class="MyLineEdit" name="lineEdit_%s_%d">' % (kind, n),
        prop('font', font('微软雅黑', 8)),
        prop('alignment', '<set>Qt::AlignCenter</set>'),
        '</widget>']))


def band_slider(band):
    n = band + 1
    return item(5, n, ''.join([
        '<layout class="QGridLayout" name="gridLayout_%d">' % (n + 1),
        item(0, 0, ''.join([
            '<widget class="DSlider" name="Slider__Gain_%d">' % n,
            prop('minimum', '<number>0</number>'),
            prop('maximum', '<number>120</number>'),
            prop('singleStep', '<number>1</number>'),
            prop('pageStep', '<number>1</number>'),
            prop('value', '<number>60</number>'),
            prop('orientation', '<enum>Qt::Vertical</enum>'),
            prop('tickPosition', '<enum>QSlider::TicksBothSides</enum>'),
            '</widget>'])),
        '</layout>']))


def placeholder(name, row):
    return item(row, 2, '<widget class="QWidget" name="%s"/>' % name)


def main():
    cells = [
        header_label('label', '标号', 0),
        header_label('label_2', '频率：', 1),
        header_label('label_3', 'Q值：', 2),
        header_label('label_4', '增益：', 3),
        item(5, 0, ''.join([
            '<widget class="QLabel" name="label_5">',
            prop('font', font('微软雅黑')),
            prop('styleSheet', string('color: rgb(70,70,70);', notr=True)),
            prop('text', string('不变：')),
            '</widget>'])),
        placeholder('widget', 4),
        placeholder('widget_2', 6),
    ]
    for band in range(BANDS):
        cells += [band_label(band), band_edit('Freq', 1, band), band_edit('QValue', 2, band),
                  band_edit('Gain', 3, band), band_slider(band)]

    margins = ''.join(prop(m, '<number>0</number>') for m in
                      ('leftMargin', 'topMargin', 'rightMargin', 'bottomMargin'))
    grid = ''.join([
        '<layout class="QGridLayout" name="gridLayout" rowstretch="1,1,1,1,0,5,0" columnstretch="%s">'
        % ','.join(['1'] + ['3'] * BANDS),
        margins,
        prop('horizontalSpacing', '<number>20</number>'),
        prop('verticalSpacing', '<number>4</number>'),
        ''.join(cells),
        '</layout>'])
    tabstops = ''.join('<tabstop>%s_%d</tabstop>' % (name, n)
                       for name in ('lineEdit_Freq', 'lineEdit_QValue', 'lineEdit_Gain', 'Slider__Gain')
                       for n in range(1, BANDS + 1))
    ui = ''.join([
        '<?xml version="1.0" encoding="UTF-8"?>\n',
        '<ui version="4.0"><class>Form1</class>',
        '<widget class="QWidget" name="Form1">',
        prop('geometry', '<rect><x>0</x><y>0</y><width>2580</width><height>251</height></rect>'),
        prop('windowTitle', string('Form')),
        prop('styleSheet', string('', notr=True)),
        '<layout class="QVBoxLayout" name="verticalLayout" stretch="0">',
        prop('spacing', '<number>0</number>'),
        margins,
        '<item>', grid, '</item>',
        '</layout></widget>',
        '<customwidgets>',
        '<customwidget><class>MyLineEdit</class><extends>QLineEdit</extends><header>mylineedit.h</header></customwidget>',
        '<customwidget><class>DSlider</class><extends>QSlider</extends><header>dslider.h</header></customwidget>',
        '</customwidgets>',
        '<tabstops>', tabstops, '</tabstops>',
        '<resources/><connections/></ui>\n'])
    here = os.path.dirname(os.path.abspath(__file__))
    path = os.path.join(here, '..', 'src', 'forms', 'form1.ui')
    with open(path, 'w', encoding='utf-8') as f:
        f.write(ui)


if __name__ == '__main__':
    main()
