# Draws the positions the session collected: X and Y against time, and the
# path of Y against X. Call with -e "data='<CSV file>'; out='<PNG file>'".
set terminal pngcairo size 1200,520 font "sans,10"
set output out
set datafile separator ","
set multiplot layout 1,2 title "Zelto session: positions collected during the program"

set title "X and Y against time"
set xlabel "time (s)"
set ylabel "position (units)"
set grid
set key top left
plot data using 1:2 with lines linewidth 2 title "X", \
     data using 1:3 with lines linewidth 2 title "Y"

set title "Path of the axes (Y against X)"
set xlabel "X (units)"
set ylabel "Y (units)"
set size ratio -1
unset key
plot data using 2:3 with lines linewidth 2 linecolor rgb "#1f77b4"

unset multiplot
