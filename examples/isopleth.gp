# Draws the ozone isopleths of isop.dat, which isop.inp writes:  gnuplot isopleth.gp
set terminal pngcairo size 720,560 font ",11"
set output "isopleth.png"
set title "Highest one-hour ozone (ppm), summer day in a large city"
set xlabel "initial VOC (ppmC)"
set ylabel "initial NOx (ppm)"

# The file has no blank lines between its rows, so the 21 x 21 points are put back on their grid.
set dgrid3d 21,21,16
set contour base
set cntrparam levels incremental 0.04, 0.04, 0.32
set cntrlabel onecolor format "%.2f" font ",10" start 14 interval -1
set style textbox opaque noborder
set view map
unset surface
unset key
splot "isop.dat" with lines linewidth 2 linecolor "#1f5f9f", "" with labels boxed
