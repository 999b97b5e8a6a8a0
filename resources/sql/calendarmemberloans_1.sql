-- The toys one member has out now, with the days they went out and are due back.
select ToyNum, Borrowed, DueBack from ToyLoan where MemNum = ? order by Borrowed, ToyNum
