<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="es">
<context>
    <name>kf::ExportSummary</name>
    <message>
        <source>, a keyframe</source>
        <translation>, un fotograma clave</translation>
    </message>
    <message>
        <source>, all keyframes</source>
        <translation>, todos son fotogramas clave</translation>
    </message>
    <message numerus="yes">
        <source>Stopped — wrote %1 of %n %2, %3 failed (%4)</source>
        <extracomment>%1 of %n written; %2 is the image format; %3 failed; %4 is why it stopped.</extracomment>
        <translation>
            <numerusform>Detenido: se escribieron %1 de %n %2, %3 fallaron (%4)</numerusform>
            <numerusform>Detenido: se escribieron %1 de %n %2, %3 fallaron (%4)</numerusform>
        </translation>
    </message>
    <message>
        <source>No frames written — stopped (%1)</source>
        <translation>No se escribió ningún fotograma: detenido (%1)</translation>
    </message>
    <message numerus="yes">
        <source>Done — wrote %n %1</source>
        <translation>
            <numerusform>Listo: se escribió %n %1</numerusform>
            <numerusform>Listo: se escribieron %n %1</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Done — wrote %1 of %n %2, %3 failed</source>
        <extracomment>%1 of %n written; %2 is the image format; %3 failed.</extracomment>
        <translation>
            <numerusform>Listo: se escribieron %1 de %n %2, %3 fallaron</numerusform>
            <numerusform>Listo: se escribieron %1 de %n %2, %3 fallaron</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>No frames written — all %n failed</source>
        <translation>
            <numerusform>No se escribió ningún fotograma: falló %n</numerusform>
            <numerusform>No se escribió ningún fotograma: fallaron los %n</numerusform>
        </translation>
    </message>
    <message>
        <source>%1s</source>
        <extracomment>More than one image of the format %1: &quot;PNGs&quot;.</extracomment>
        <translation>%1</translation>
    </message>
    <message>
        <source>%1 — nothing written</source>
        <extracomment>%1 is &quot;Cancelled&quot; or what else stopped the export.</extracomment>
        <translation>%1: no se escribió nada</translation>
    </message>
    <message numerus="yes">
        <source>%1 — wrote %2 of %n %3</source>
        <extracomment>%1 is &quot;Cancelled&quot; or what else stopped the export; %2 is the image format.</extracomment>
        <translation>
            <numerusform>%1: se escribieron %2 de %n %3</numerusform>
            <numerusform>%1: se escribieron %2 de %n %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1 — wrote %n %2</source>
        <translation>
            <numerusform>%1: se escribió %n %2</numerusform>
            <numerusform>%1: se escribieron %n %2</numerusform>
        </translation>
    </message>
    <message>
        <source>, %1 written before</source>
        <translation>, %1 escritos antes</translation>
    </message>
    <message>
        <source>Cancelled</source>
        <translation>Cancelado</translation>
    </message>
    <message>
        <source>Failed: %1</source>
        <translation>Error: %1</translation>
    </message>
    <message numerus="yes">
        <source>, %n repeated frame left out</source>
        <translation>
            <numerusform>, %n fotograma repetido omitido</numerusform>
            <numerusform>, %n fotogramas repetidos omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n repeated frames left out</source>
        <translation>
            <numerusform>, %n fotograma repetido omitido</numerusform>
            <numerusform>, %n fotogramas repetidos omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n of them keyframe</source>
        <translation>
            <numerusform>, %n de ellos fotograma clave</numerusform>
            <numerusform>, %n de ellos fotogramas clave</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, %n of them keyframes</source>
        <translation>
            <numerusform>, %n de ellos fotograma clave</numerusform>
            <numerusform>, %n de ellos fotogramas clave</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, skipped %n near-duplicate</source>
        <translation>
            <numerusform>, %n casi duplicado omitido</numerusform>
            <numerusform>, %n casi duplicados omitidos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>, skipped %n near-duplicates</source>
        <translation>
            <numerusform>, %n casi duplicado omitido</numerusform>
            <numerusform>, %n casi duplicados omitidos</numerusform>
        </translation>
    </message>
</context>
<context>
    <name>kf::cli</name>
    <message>
        <source>kestrel-frames: unknown option %1 (see kestrel-frames --help)</source>
        <translation>kestrel-frames: opción desconocida %1 (consulta kestrel-frames --help)</translation>
    </message>
    <message>
        <source>write still images from videos</source>
        <translation>escribir imágenes fijas de vídeos</translation>
    </message>
    <message>
        <source>print what a video holds: duration, size, rate, coding</source>
        <translation>mostrar lo que contiene un vídeo: duración, tamaño, velocidad, códec</translation>
    </message>
    <message>
        <source>print when each shot of a video starts</source>
        <translation>mostrar cuándo empieza cada plano de un vídeo</translation>
    </message>
    <message>
        <source>write a contact sheet of each video</source>
        <translation>escribir una hoja de contactos de cada vídeo</translation>
    </message>
    <message>
        <source>print the version, build and libraries</source>
        <translation>mostrar la versión, la compilación y las bibliotecas</translation>
    </message>
    <message>
        <source>Usage:
  kestrel-frames [VIDEO]  open the window (with VIDEO loaded)
</source>
        <extracomment>The start of --help; the program&apos;s name and VIDEO stay as they are.</extracomment>
        <translation>Uso:
  kestrel-frames [VIDEO]  abrir la ventana (con VIDEO cargado)
</translation>
    </message>
    <message>
        <source>Commands:
</source>
        <translation>Órdenes:
</translation>
    </message>
    <message>
        <source>
kestrel-frames COMMAND --help shows a command&apos;s options.

</source>
        <translation>
kestrel-frames ORDEN --help muestra las opciones de una orden.

</translation>
    </message>
    <message>
        <source>%1 and %2</source>
        <extracomment>A list of the command names: %1 is &quot;export, probe, scenes, sheet&quot;, %2 is &quot;version&quot;.</extracomment>
        <translation>%1 y %2</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames %1 %2
  %3</source>
        <translation>Uso: kestrel-frames %1 %2
  %3</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n %2 into %3 (a new folder)</source>
        <extracomment>%1 is the video, %2 the image format, %3 the folder.</extracomment>
        <translation>
            <numerusform>%1: %n %2 en %3 (una carpeta nueva)</numerusform>
            <numerusform>%1: %n %2 en %3 (una carpeta nueva)</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n %2 into %3</source>
        <translation>
            <numerusform>%1: %n %2 en %3</numerusform>
            <numerusform>%1: %n %2 en %3</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Dry run — %n %1 planned, nothing written</source>
        <translation>
            <numerusform>Simulación: %n %1 previsto, no se escribió nada</numerusform>
            <numerusform>Simulación: %n %1 previstos, no se escribió nada</numerusform>
        </translation>
    </message>
    <message>
        <source>--depth takes 8 or 16, not “%1”.</source>
        <translation>--depth admite 8 o 16, no «%1».</translation>
    </message>
    <message>
        <source>--depth 16 is for %1 only: %2 files are always 8-bit.</source>
        <translation>--depth 16 es solo para %1: los archivos %2 son siempre de 8 bits.</translation>
    </message>
    <message>
        <source>Unknown overlay position “%1”: use top-left, top-right, bottom-left or bottom-right.</source>
        <translation>Posición desconocida «%1» para la hora incrustada: usa top-left, top-right, bottom-left o bottom-right.</translation>
    </message>
    <message>
        <source>--%1 takes a time: seconds (12.5) or [[HH:]MM:]SS[.mmm], not “%2”.</source>
        <translation>--%1 admite una hora: segundos (12.5) o [[HH:]MM:]SS[.mmm], no «%2».</translation>
    </message>
    <message>
        <source>--to-time must not come before --from-time.</source>
        <translation>--to-time no puede ser anterior a --from-time.</translation>
    </message>
    <message>
        <source>Choose one of --every, --every-frames, --at and --scenes.</source>
        <translation>Elige una de --every, --every-frames, --at y --scenes.</translation>
    </message>
    <message>
        <source>--from-time and --to-time go with --every or --every-frames: --scenes takes one still from every shot.</source>
        <translation>--from-time y --to-time van con --every o --every-frames: --scenes toma una imagen fija de cada plano.</translation>
    </message>
    <message>
        <source>--min-shot goes with --scenes.</source>
        <translation>--min-shot va con --scenes.</translation>
    </message>
    <message>
        <source>--from-time and --to-time go with --every or --every-frames: --at names its times itself.</source>
        <translation>--from-time y --to-time van con --every o --every-frames: --at indica sus propias horas.</translation>
    </message>
    <message>
        <source>“%1” is not a time: use seconds (12.5) or [[HH:]MM:]SS[.mmm].</source>
        <translation>«%1» no es una hora: usa segundos (12.5) o [[HH:]MM:]SS[.mmm].</translation>
    </message>
    <message>
        <source>--at needs at least one time.</source>
        <translation>--at necesita al menos una hora.</translation>
    </message>
    <message>
        <source>--sharpest goes with --every, --every-frames or --scenes: --at takes the frames at exactly the times given.</source>
        <translation>--sharpest va con --every, --every-frames o --scenes: --at toma los fotogramas exactamente en las horas indicadas.</translation>
    </message>
    <message>
        <source>--keyframes goes with --every or --every-frames: it takes the keyframe within half the interval of each planned time.</source>
        <translation>--keyframes va con --every o --every-frames: toma el fotograma clave dentro de la mitad del intervalo de cada hora prevista.</translation>
    </message>
    <message>
        <source>--keyframes and --sharpest choose frames in different ways: use one of them.</source>
        <translation>--keyframes y --sharpest eligen los fotogramas de forma distinta: usa solo una de ellas.</translation>
    </message>
    <message>
        <source>Output folder (required; must exist and be writable). {name} in it gives each video its own folder, created when missing.</source>
        <translation>Carpeta de destino (obligatoria; debe existir y admitir escritura). {name} en ella da a cada vídeo su propia carpeta, que se crea si falta.</translation>
    </message>
    <message>
        <source>One frame every SECONDS (the default mode, %1).</source>
        <translation>Un fotograma cada SECONDS segundos (el modo predeterminado, %1).</translation>
    </message>
    <message>
        <source>One frame every N source frames.</source>
        <translation>Un fotograma cada N fotogramas de origen.</translation>
    </message>
    <message>
        <source>Exactly these times; TIME is seconds (12.5) or [[HH:]MM:]SS[.mmm].</source>
        <translation>Exactamente estas horas; TIME son segundos (12.5) o [[HH:]MM:]SS[.mmm].</translation>
    </message>
    <message>
        <source>One still per shot: the sharpest frame of each shot&apos;s first second. Finding the shots reads every frame. SENSITIVITY 0 to 1, default %1 (higher finds more cuts).</source>
        <translation>Una imagen fija por plano: el fotograma más nítido del primer segundo de cada plano. Para encontrar los planos se lee cada fotograma. SENSITIVITY de 0 a 1, predeterminado %1 (más alto encuentra más cortes).</translation>
    </message>
    <message>
        <source>With --scenes: no shot is shorter, default %1.</source>
        <translation>Con --scenes: ningún plano es más corto, predeterminado %1.</translation>
    </message>
    <message>
        <source>Take the sharpest frame within WINDOW seconds of each planned time (default %1, at most half the interval).</source>
        <translation>Tomar el fotograma más nítido a menos de WINDOW segundos de cada hora prevista (predeterminado %1, como mucho la mitad del intervalo).</translation>
    </message>
    <message>
        <source>Skip a still nearly the same as the last one written: DISTANCE 0 to 64, default %1 (higher skips more).</source>
        <translation>Omitir una imagen fija casi igual a la última escrita: DISTANCE de 0 a 64, predeterminado %1 (más alto omite más).</translation>
    </message>
    <message>
        <source>Start --every and --every-frames at TIME instead of the start.</source>
        <translation>Empezar --every y --every-frames en TIME en lugar de al principio.</translation>
    </message>
    <message>
        <source>End --every and --every-frames at TIME instead of the end.</source>
        <translation>Terminar --every y --every-frames en TIME en lugar de al final.</translation>
    </message>
    <message>
        <source>png (default), jpg, heic or webp (any letter case).</source>
        <translation>png (predeterminado), jpg, heic o webp (en mayúsculas o minúsculas).</translation>
    </message>
    <message>
        <source>0 to 1, default %1.</source>
        <translation>De 0 a 1, predeterminado %1.</translation>
    </message>
    <message>
        <source>Bits per sample of PNG files: 8 (default) or 16, which keeps the precision of 10- and 12-bit video.</source>
        <translation>Bits por muestra de los archivos PNG: 8 (predeterminado) o 16, que conserva la precisión del vídeo de 10 y 12 bits.</translation>
    </message>
    <message>
        <source>Lossless WebP.</source>
        <translation>WebP sin pérdida.</translation>
    </message>
    <message>
        <source>0 to 1, default %1 (lossless WebP).</source>
        <translation>De 0 a 1, predeterminado %1 (WebP sin pérdida).</translation>
    </message>
    <message>
        <source>Burn the time into each image: top-left, top-right, bottom-left or bottom-right.</source>
        <translation>Incrustar la hora en cada imagen: top-left, top-right, bottom-left o bottom-right.</translation>
    </message>
    <message>
        <source>Overlay text height as a percentage of the image height, default %1.</source>
        <translation>Altura del texto incrustado como porcentaje de la altura de la imagen, predeterminado %1.</translation>
    </message>
    <message>
        <source>How the time stays readable: outline (default) or backdrop, a translucent dark box behind the text.</source>
        <translation>Cómo se mantiene legible la hora: outline (predeterminado) o backdrop, un recuadro oscuro translúcido detrás del texto.</translation>
    </message>
    <message>
        <source>File name pattern, default &quot;%1&quot;.</source>
        <translation>Patrón de nombre de archivo, predeterminado «%1».</translation>
    </message>
    <message>
        <source>Name files from the time alone.</source>
        <translation>Nombrar los archivos solo por la hora.</translation>
    </message>
    <message>
        <source>Default %1.</source>
        <translation>Predeterminado %1.</translation>
    </message>
    <message>
        <source>One JSON object per line: progress events and a final result per video.</source>
        <translation>Un objeto JSON por línea: eventos de progreso y un resultado final por vídeo.</translation>
    </message>
    <message>
        <source>Print the planned times and file names; write nothing. Decodes nothing but the shots of --scenes, the spans of --sharpest and the keyframes of --keyframes.</source>
        <translation>Mostrar las horas y los nombres de archivo previstos; no escribir nada. Solo decodifica los planos de --scenes, los intervalos de --sharpest y los fotogramas clave de --keyframes.</translation>
    </message>
    <message>
        <source>Fast: take the keyframe nearest to each planned time of --every or --every-frames, within half the interval (the exact frame where there is none), named by its own time.</source>
        <translation>Rápido: tomar el fotograma clave más cercano a cada hora prevista de --every o --every-frames, dentro de la mitad del intervalo (el fotograma exacto donde no lo hay), con el nombre de su propia hora.</translation>
    </message>
    <message>
        <source>Export N videos at once, default 1.</source>
        <translation>Exportar N vídeos a la vez, predeterminado 1.</translation>
    </message>
    <message>
        <source>Decode with at most N decoders at once, default one per core; the videos of --jobs share them.</source>
        <translation>Decodificar con N decodificadores a la vez como mucho, predeterminado uno por núcleo; los vídeos de --jobs los comparten.</translation>
    </message>
    <message>
        <source>Also export the videos listed in FILE, one path a line (- reads standard input).</source>
        <translation>Exportar también los vídeos enumerados en FILE, una ruta por línea (- lee la entrada estándar).</translation>
    </message>
    <message>
        <source>Finish an interrupted export: frames whose files an earlier run with the same video and settings left in the folder are not written again.</source>
        <translation>Terminar una exportación interrumpida: los fotogramas cuyos archivos dejó en la carpeta una ejecución anterior con el mismo vídeo y los mismos ajustes no se vuelven a escribir.</translation>
    </message>
    <message>
        <source>Write an account of the run to FILE, after each video: FILE.html shows each video&apos;s files on a small contact sheet, FILE.json holds the same as data.</source>
        <translation>Escribir un informe de la ejecución en FILE tras cada vídeo: FILE.html muestra los archivos de cada vídeo en una pequeña hoja de contactos y FILE.json contiene lo mismo como datos.</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames export [options] VIDEO...

Options:
</source>
        <translation>Uso: kestrel-frames export [opciones] VIDEO...

Opciones:
</translation>
    </message>
    <message>
        <source>Name at least one video to export from.</source>
        <translation>Indica al menos un vídeo del que exportar.</translation>
    </message>
    <message>
        <source>Choose an output folder with -o DIR.</source>
        <translation>Elige una carpeta de destino con -o DIR.</translation>
    </message>
    <message>
        <source>--font-size takes a percentage above 0 and up to 100, not “%1”.</source>
        <translation>--font-size admite un porcentaje mayor que 0 y hasta 100, no «%1».</translation>
    </message>
    <message>
        <source>Unknown label style “%1”: use outline or backdrop.</source>
        <translation>Estilo desconocido «%1»: usa outline o backdrop.</translation>
    </message>
    <message>
        <source>The pattern “%1” contains “/”: files are always written into the output folder itself.</source>
        <translation>El patrón «%1» contiene «/»: los archivos siempre se escriben directamente en la carpeta de destino.</translation>
    </message>
    <message>
        <source>--report takes a file ending in .html or .json, not “%1”.</source>
        <translation>--report admite un archivo terminado en .html o .json, no «%1».</translation>
    </message>
    <message numerus="yes">
        <source>%1 Wrote %n files in all; run the same command with --resume to finish.</source>
        <extracomment>%1 says where the batch stopped and why.</extracomment>
        <translation>
            <numerusform>%1 Se escribió %n archivo en total; ejecuta la misma orden con --resume para terminar.</numerusform>
            <numerusform>%1 Se escribieron %n archivos en total; ejecuta la misma orden con --resume para terminar.</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Done — %1 videos, wrote %n %2, %3 failed</source>
        <extracomment>%1 is the number of videos, %2 the image format.</extracomment>
        <translation>
            <numerusform>Listo: %1 vídeos, se escribió %n %2, %3 fallaron</numerusform>
            <numerusform>Listo: %1 vídeos, se escribieron %n %2, %3 fallaron</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Done — %1 videos, wrote %n %2</source>
        <translation>
            <numerusform>Listo: %1 vídeos, se escribió %n %2</numerusform>
            <numerusform>Listo: %1 vídeos, se escribieron %n %2</numerusform>
        </translation>
    </message>
    <message>
        <source>Stopped at “%1” before its first frame: %2.</source>
        <extracomment>%1 is the video, %2 the reason.</extracomment>
        <translation>Detenido en «%1» antes de su primer fotograma: %2.</translation>
    </message>
    <message>
        <source>Stopped at “%1” after frame %2: %3.</source>
        <extracomment>%1 is the video, %2 the frame&apos;s number, %3 the reason.</extracomment>
        <translation>Detenido en «%1» después del fotograma %2: %3.</translation>
    </message>
    <message>
        <source>(%1 of %2 videos done)</source>
        <translation>(%1 de %2 vídeos terminados)</translation>
    </message>
    <message>
        <source>The list of videos “%1” is empty.</source>
        <translation>La lista de vídeos «%1» está vacía.</translation>
    </message>
    <message>
        <source>Run “kestrel-frames export --help” for the options.</source>
        <translation>Ejecuta «kestrel-frames export --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>--%1 takes a whole number from %2 to %3, not “%4”.</source>
        <translation>--%1 admite un número entero de %2 a %3, no «%4».</translation>
    </message>
    <message>
        <source>--%1 takes a number from %2 to %3, not “%4”.</source>
        <translation>--%1 admite un número de %2 a %3, no «%4».</translation>
    </message>
    <message>
        <source>--%1 takes a number from 0 to 1, not “%2”.</source>
        <translation>--%1 admite un número de 0 a 1, no «%2».</translation>
    </message>
    <message>
        <source>--%1 takes a positive number of seconds, not “%2”.</source>
        <translation>--%1 admite un número positivo de segundos, no «%2».</translation>
    </message>
    <message>
        <source>Unknown format “%1”: use %2.</source>
        <translation>Formato desconocido «%1»: usa %2.</translation>
    </message>
    <message>
        <source>%1 or %2</source>
        <extracomment>The choices of an option: %1 is &quot;png, jpg, heic&quot;, %2 is &quot;webp&quot;.</extracomment>
        <translation>%1 o %2</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Usage: kestrel-frames probe [--json] VIDEO...</source>
        <translation>Opción desconocida «%1». Uso: kestrel-frames probe [--json] VIDEO...</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames probe [--json] VIDEO...</source>
        <translation>Uso: kestrel-frames probe [--json] VIDEO...</translation>
    </message>
    <message>
        <source>%1: %2 s, %3 × %4, %5 fps</source>
        <translation>%1: %2 s, %3 × %4, %5 fps</translation>
    </message>
    <message>
        <source>0 to 1, default %1 (higher finds more cuts).</source>
        <translation>De 0 a 1, predeterminado %1 (más alto encuentra más cortes).</translation>
    </message>
    <message>
        <source>No shot is shorter, default %1.</source>
        <translation>Ningún plano es más corto, predeterminado %1.</translation>
    </message>
    <message>
        <source>One JSON object per video, with its shots.</source>
        <translation>Un objeto JSON por vídeo, con sus planos.</translation>
    </message>
    <message>
        <source>Comma-separated markers, one line per shot, with a header line, for video editors and spreadsheets.</source>
        <translation>Marcadores separados por comas, una línea por plano, con una línea de encabezado, para editores de vídeo y hojas de cálculo.</translation>
    </message>
    <message>
        <source>Name at least one video.</source>
        <translation>Indica al menos un vídeo.</translation>
    </message>
    <message>
        <source>Choose one of --json and --csv.</source>
        <translation>Elige una de --json y --csv.</translation>
    </message>
    <message>
        <source>  %1  %2  %3  frame %4  (%5 s)</source>
        <extracomment>One shot: its number, start in seconds, timecode, first frame and length in seconds.</extracomment>
        <translation>  %1  %2  %3  fotograma %4  (%5 s)</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames scenes [options] VIDEO...

Finds each video&apos;s shots (reading every frame) and prints when each starts.

Options:
</source>
        <translation>Uso: kestrel-frames scenes [opciones] VIDEO...

Encuentra los planos de cada vídeo (leyendo cada fotograma) y muestra cuándo empieza cada uno.

Opciones:
</translation>
    </message>
    <message>
        <source>Run “kestrel-frames scenes --help” for the options.</source>
        <translation>Ejecuta «kestrel-frames scenes --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>The sheet&apos;s file (required); with several videos, an existing folder.</source>
        <translation>El archivo de la hoja (obligatorio); con varios vídeos, una carpeta existente.</translation>
    </message>
    <message>
        <source>Thumbnails across, default 6.</source>
        <translation>Miniaturas por fila, predeterminado 6.</translation>
    </message>
    <message>
        <source>Rows of thumbnails spread evenly over the video, default 8.</source>
        <translation>Filas de miniaturas repartidas por igual a lo largo del vídeo, predeterminado 8.</translation>
    </message>
    <message>
        <source>One thumbnail every SECONDS from the start, instead of --rows.</source>
        <translation>Una miniatura cada SECONDS segundos desde el principio, en lugar de --rows.</translation>
    </message>
    <message>
        <source>Width of the whole sheet, default 1920.</source>
        <translation>Anchura de la hoja completa, predeterminado 1920.</translation>
    </message>
    <message>
        <source>%1; default from the file&apos;s extension, else png.</source>
        <extracomment>%1 lists the formats: &quot;png, jpg or webp&quot;.</extracomment>
        <translation>%1; de forma predeterminada según la extensión del archivo; si no, png.</translation>
    </message>
    <message>
        <source>0 to 1, default %1 (jpg and webp).</source>
        <translation>De 0 a 1, predeterminado %1 (jpg y webp).</translation>
    </message>
    <message>
        <source>Usage: kestrel-frames sheet [options] VIDEO... -o FILE

Writes one contact sheet per video: a grid of thumbnails, each with its time under it,
below a line with the file name, duration, size, frame rate and codec. An existing
file is never replaced: the sheet then gets a free name (clip_1.png).

Options:
</source>
        <translation>Uso: kestrel-frames sheet [opciones] VIDEO... -o FILE

Escribe una hoja de contactos por vídeo: una cuadrícula de miniaturas, cada una con su hora debajo,
bajo una línea con el nombre del archivo, la duración, el tamaño, la velocidad y el códec.
Nunca se reemplaza un archivo existente: la hoja recibe entonces un nombre libre (clip_1.png).

Opciones:
</translation>
    </message>
    <message>
        <source>Name at least one video to make a sheet of.</source>
        <translation>Indica al menos un vídeo del que hacer una hoja.</translation>
    </message>
    <message>
        <source>Choose the sheet&apos;s file with -o FILE.</source>
        <translation>Elige el archivo de la hoja con -o FILE.</translation>
    </message>
    <message>
        <source>Choose one of --rows and --every.</source>
        <translation>Elige una de --rows y --every.</translation>
    </message>
    <message>
        <source>With several videos, -o names an existing folder for their sheets, and “%1” is none.</source>
        <translation>Con varios vídeos, -o indica una carpeta existente para sus hojas, y «%1» no lo es.</translation>
    </message>
    <message>
        <source>The file “%1” does not end in .%2.</source>
        <translation>El archivo «%1» no termina en .%2.</translation>
    </message>
    <message>
        <source>Run “kestrel-frames sheet --help” for the options.</source>
        <translation>Ejecuta «kestrel-frames sheet --help» para ver las opciones.</translation>
    </message>
    <message>
        <source>Unknown option “%1”. Usage: kestrel-frames version [--verbose] [--json]</source>
        <translation>Opción desconocida «%1». Uso: kestrel-frames version [--verbose] [--json]</translation>
    </message>
    <message>
        <source>kestrel-frames %1 (build %2)</source>
        <translation>kestrel-frames %1 (compilación %2)</translation>
    </message>
    <message>
        <source>Cannot read the list of videos “%1”: %2</source>
        <translation>No se puede leer la lista de vídeos «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot write the report “%1”: %2</source>
        <translation>No se puede escribir el informe «%1»: %2</translation>
    </message>
    <message numerus="yes">
        <source>%1: %n shot</source>
        <translation>
            <numerusform>%1: %n plano</numerusform>
            <numerusform>%1: %n planos</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>%1: %n shots</source>
        <translation>
            <numerusform>%1: %n plano</numerusform>
            <numerusform>%1: %n planos</numerusform>
        </translation>
    </message>
    <message>
        <source>Finding shots… %1</source>
        <extracomment>Progress while a video is read for its cuts; %1 is the video&apos;s file name.</extracomment>
        <translation>Buscando planos… %1</translation>
    </message>
    <message numerus="yes">
        <source>  already written by an earlier export, left as they are: %n</source>
        <translation>
            <numerusform>  ya escritas por una exportación anterior, se dejan como están: %n</numerusform>
            <numerusform>  ya escritas por una exportación anterior, se dejan como están: %n</numerusform>
        </translation>
    </message>
    <message numerus="yes">
        <source>Already written by earlier exports, left as they are: %n</source>
        <translation>
            <numerusform>Ya escritas por exportaciones anteriores, se dejan como están: %n</numerusform>
            <numerusform>Ya escritas por exportaciones anteriores, se dejan como están: %n</numerusform>
        </translation>
    </message>
    <message>
        <source>no display could be opened</source>
        <translation>no se pudo abrir ninguna pantalla</translation>
    </message>
    <message>
        <source>no display (DISPLAY and WAYLAND_DISPLAY are empty)</source>
        <translation>no hay pantalla (DISPLAY y WAYLAND_DISPLAY están vacías)</translation>
    </message>
    <message>
        <source>kestrel-frames: cannot open the window: %1 — the commands %2 need no display (see kestrel-frames --help)</source>
        <extracomment>%1 is why (the system&apos;s words), %2 the list of commands.</extracomment>
        <translation>kestrel-frames: no se puede abrir la ventana: %1; las órdenes %2 no necesitan pantalla (consulta kestrel-frames --help)</translation>
    </message>
    <message>
        <source>kestrel-frames: &apos;%1&apos; is not a command or a video file
Commands:
%2Run &apos;kestrel-frames --help&apos; for more.</source>
        <translation>kestrel-frames: «%1» no es una orden ni un archivo de vídeo
Órdenes:
%2Ejecuta «kestrel-frames --help» para saber más.</translation>
    </message>
    <message>
        <source>unknown (%1)</source>
        <extracomment>The version of a library that could not be loaded; %1 says why.</extracomment>
        <translation>desconocida (%1)</translation>
    </message>
    <message>
        <source>the window&apos;s module could not be loaded: %1</source>
        <translation>no se pudo cargar el módulo de la ventana: %1</translation>
    </message>
</context>
<context>
    <name>kf::extraction</name>
    <message>
        <source>The sheet would hold %1 thumbnails; choose a longer interval (at most %2 thumbnails).</source>
        <translation>La hoja tendría %1 miniaturas; elige un intervalo más largo (como mucho %2 miniaturas).</translation>
    </message>
    <message>
        <source>The sheet would be %1 pixels tall, more than %2 takes (%3); choose fewer rows or more columns.</source>
        <translation>La hoja tendría %1 píxeles de alto, más de lo que admite %2 (%3); elige menos filas o más columnas.</translation>
    </message>
    <message>
        <source>Sheet of %1 thumbnails written to %2</source>
        <translation>Hoja de %1 miniaturas escrita en %2</translation>
    </message>
    <message>
        <source>Sheet written to %1; %2 of %3 thumbnails failed</source>
        <translation>Hoja escrita en %1; fallaron %2 de %3 miniaturas</translation>
    </message>
    <message>
        <source>Cancelled — no sheet written</source>
        <translation>Cancelado: no se escribió ninguna hoja</translation>
    </message>
    <message>
        <source>Cannot read “%1”: %2</source>
        <translation>No se puede leer «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot open the export manifest “%1”: %2</source>
        <translation>No se puede abrir el manifiesto de exportación «%1»: %2</translation>
    </message>
    <message>
        <source>Cannot add to the export manifest “%1”: %2</source>
        <translation>No se puede añadir al manifiesto de exportación «%1»: %2</translation>
    </message>
    <message>
        <source>size</source>
        <translation>tamaño</translation>
    </message>
    <message>
        <source>modification time</source>
        <translation>fecha de modificación</translation>
    </message>
    <message>
        <source>contents</source>
        <translation>contenido</translation>
    </message>
    <message>
        <source>the video has changed since the earlier export (%1)</source>
        <translation>el vídeo ha cambiado desde la exportación anterior (%1)</translation>
    </message>
    <message>
        <source>%1 %2, now %3</source>
        <extracomment>A setting&apos;s name, its earlier value and its value now: &quot;format png, now jpg&quot;.</extracomment>
        <translation>%1 %2, ahora %3</translation>
    </message>
    <message>
        <source>the settings differ from the earlier export (%1)</source>
        <translation>los ajustes difieren de la exportación anterior (%1)</translation>
    </message>
    <message>
        <source>Cannot resume: %1.</source>
        <translation>No se puede reanudar: %1.</translation>
    </message>
    <message>
        <source>an interval of %1 s is shorter than one frame at %2 fps — use at least %3 s, or count the interval in frames</source>
        <translation>un intervalo de %1 s es más corto que un fotograma a %2 fps: usa al menos %3 s o cuenta el intervalo en fotogramas</translation>
    </message>
    <message>
        <source>the out point (%1) comes before the in point (%2)</source>
        <translation>el punto de salida (%1) está antes del punto de entrada (%2)</translation>
    </message>
    <message>
        <source>the in point (%1) lies past the end of the video (%2)</source>
        <translation>el punto de entrada (%1) está después del final del vídeo (%2)</translation>
    </message>
    <message>
        <source>the out point lies before the start of the video</source>
        <translation>el punto de salida está antes del principio del vídeo</translation>
    </message>
    <message>
        <source>the video has no duration</source>
        <translation>el vídeo no tiene duración</translation>
    </message>
    <message>
        <source>no times were chosen</source>
        <translation>no se eligió ninguna hora</translation>
    </message>
    <message>
        <source>every chosen time lies past the end of the video (%1)</source>
        <translation>todas las horas elegidas están después del final del vídeo (%1)</translation>
    </message>
    <message>
        <source>the interval is not a positive number of frames</source>
        <translation>el intervalo no es un número positivo de fotogramas</translation>
    </message>
    <message>
        <source>the interval is not a positive number of seconds</source>
        <translation>el intervalo no es un número positivo de segundos</translation>
    </message>
    <message>
        <source>none of the planned frames could be decoded (%1)</source>
        <translation>no se pudo decodificar ninguno de los fotogramas previstos (%1)</translation>
    </message>
    <message>
        <source>Output folder “%1” is missing or not writable — choose another folder.</source>
        <translation>La carpeta de destino «%1» no existe o no admite escritura: elige otra carpeta.</translation>
    </message>
    <message>
        <source>Output folder “%1” is on a file system that could overwrite existing files — choose another folder.</source>
        <translation>La carpeta de destino «%1» está en un sistema de archivos que podría sobrescribir archivos existentes: elige otra carpeta.</translation>
    </message>
    <message>
        <source>No frames to export: %1</source>
        <translation>No hay fotogramas que exportar: %1</translation>
    </message>
    <message>
        <source>Failed to create output file</source>
        <translation>No se pudo crear el archivo de salida</translation>
    </message>
    <message>
        <source>Failed to create output file: %1</source>
        <translation>No se pudo crear el archivo de salida: %1</translation>
    </message>
    <message>
        <source>Failed to write image</source>
        <translation>No se pudo escribir la imagen</translation>
    </message>
    <message>
        <source>Failed to write image: %1</source>
        <translation>No se pudo escribir la imagen: %1</translation>
    </message>
    <message>
        <source>no frame of the video could be read</source>
        <translation>no se pudo leer ningún fotograma del vídeo</translation>
    </message>
    <message>
        <source>File has no video track</source>
        <translation>El archivo no tiene pista de vídeo</translation>
    </message>
    <message>
        <source>Cannot read the export manifest “%1”: %2</source>
        <translation>No se puede leer el manifiesto de exportación «%1»: %2</translation>
    </message>
</context>
<context>
    <name>kf::media</name>
    <message>
        <source>error %1</source>
        <translation>error %1</translation>
    </message>
    <message>
        <source>The picture size %1 × %2 is not supported.</source>
        <translation>El tamaño de imagen %1 × %2 no es compatible.</translation>
    </message>
    <message>
        <source>The video&apos;s pixel format cannot be converted.</source>
        <translation>No se puede convertir el formato de píxel del vídeo.</translation>
    </message>
    <message>
        <source>The video&apos;s colours cannot be converted.</source>
        <translation>No se pueden convertir los colores del vídeo.</translation>
    </message>
    <message>
        <source>The video frame could not be converted.</source>
        <translation>No se pudo convertir el fotograma del vídeo.</translation>
    </message>
    <message>
        <source>The video&apos;s frames are out of order.</source>
        <translation>Los fotogramas del vídeo están desordenados.</translation>
    </message>
    <message>
        <source>No frame of the video could be decoded.</source>
        <translation>No se pudo decodificar ningún fotograma del vídeo.</translation>
    </message>
    <message>
        <source>The video could not be read past %1 s: %2</source>
        <translation>No se pudo leer el vídeo más allá de %1 s: %2</translation>
    </message>
    <message>
        <source>No frame at %1 s: the video ends at %2 s.</source>
        <translation>No hay fotograma en %1 s: el vídeo termina en %2 s.</translation>
    </message>
    <message>
        <source>File has no video track</source>
        <translation>El archivo no tiene pista de vídeo</translation>
    </message>
    <message>
        <source>The requested time is not a point in the video.</source>
        <translation>La hora pedida no es un punto del vídeo.</translation>
    </message>
    <message>
        <source>No keyframe was found before this time.</source>
        <translation>No se encontró ningún fotograma clave antes de esta hora.</translation>
    </message>
    <message>
        <source>The video&apos;s frame has no picture.</source>
        <translation>El fotograma del vídeo no tiene imagen.</translation>
    </message>
    <message>
        <source>The video&apos;s frames cannot be measured.</source>
        <translation>No se pueden medir los fotogramas del vídeo.</translation>
    </message>
    <message>
        <source>The file could not be opened: %1</source>
        <translation>No se pudo abrir el archivo: %1</translation>
    </message>
    <message>
        <source>The file could not be read as a video: %1</source>
        <translation>No se pudo leer el archivo como vídeo: %1</translation>
    </message>
    <message>
        <source>The video&apos;s picture could not be prepared: %1</source>
        <translation>No se pudo preparar la imagen del vídeo: %1</translation>
    </message>
    <message>
        <source>The video&apos;s picture could not be prepared.</source>
        <translation>No se pudo preparar la imagen del vídeo.</translation>
    </message>
    <message>
        <source>The video&apos;s format (%1) cannot be decoded.</source>
        <translation>No se puede decodificar el formato del vídeo (%1).</translation>
    </message>
    <message>
        <source>The video decoder could not be set up: %1</source>
        <translation>No se pudo configurar el decodificador de vídeo: %1</translation>
    </message>
    <message>
        <source>The video decoder could not be opened: %1</source>
        <translation>No se pudo abrir el decodificador de vídeo: %1</translation>
    </message>
    <message>
        <source>The video could not be decoded: %1</source>
        <translation>No se pudo decodificar el vídeo: %1</translation>
    </message>
    <message>
        <source>The file changed while it was being read.</source>
        <translation>El archivo cambió mientras se leía.</translation>
    </message>
    <message>
        <source>The video player could not be started.</source>
        <translation>No se pudo iniciar el reproductor.</translation>
    </message>
    <message>
        <source>The video player could not be set up (%1=%2: %3).</source>
        <translation>No se pudo configurar el reproductor (%1=%2: %3).</translation>
    </message>
    <message>
        <source>The video player could not be started (%1).</source>
        <translation>No se pudo iniciar el reproductor (%1).</translation>
    </message>
    <message>
        <source>The operation was interrupted.</source>
        <translation>La operación se interrumpió.</translation>
    </message>
    <message>
        <source>This video could not be played (%1).</source>
        <translation>No se pudo reproducir este vídeo (%1).</translation>
    </message>
</context>
</TS>
