-- How many toys on loan were due back before :today (an ISO date).
select count(*) from ToyLoan where DueBack < :today
