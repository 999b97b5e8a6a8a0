-- The loan sheet of the member with the most loans (loansheet://).
.statement loansheet_1 ?1=memNum
