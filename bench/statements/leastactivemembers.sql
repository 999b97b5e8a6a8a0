-- Statistics > Least active members.
.statement leastactivemembers
