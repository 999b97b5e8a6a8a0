-- Statistics > Most active members.
.statement mostactivemembers
