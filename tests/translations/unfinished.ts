<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en">
<context>
    <name>convert</name>
    <message>
        <source>Invoeren afgerond</source>
        <translation>Collect done</translation>
    </message>
    <message>
        <source>Bezig met Invoeren....</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>TfrmItems</name>
    <message numerus="yes">
        <source>Undone: %1 (%n rows)</source>
        <translation>
            <numerusform>Undone: %1 (%n row)</numerusform>
            <numerusform></numerusform>
        </translation>
    </message>
    <message>
        <source>Omzetten</source>
        <translation type="vanished">Convert</translation>
    </message>
</context>
</TS>
